/*
 * Turns a skill name into the numbers and tactics that level plays with, given in the order
 * BotSkill declares its fields, and a level back into its name. An unknown name gives no skill at
 * all.
 */
#include "game/bot/BotSkill.h"

namespace game {

std::optional<BotSkill> BotSkill::Named(std::string_view name) {
    BotSkill s;
    if (name == "novice") {
        s = {Level::Novice, 0.6f, 4.0f, 4.0f, 4.5f, false, false, false, false, false};
    } else if (name == "average") {
        s = {Level::Average, 0.35f, 2.0f, 8.0f, 3.0f, false, true, true, true, true};
    } else if (name == "expert") {
        s = {Level::Expert, 0.18f, 0.7f, 14.0f, 1.5f, true, true, true, true, true};
    } else {
        return std::nullopt;
    }
    return s;
}

const char* BotSkill::Name(Level level) {
    switch (level) {
        case Level::Novice: return "novice";
        case Level::Expert: return "expert";
        default: return "average";
    }
}

}  // namespace game
