/*
 * Checks what a run is started with. Fault tests stages, skill, endless minutes and clock in that
 * order and returns the message for the first that fails.
 */
#include "game/bot/RunSetup.h"

#include <fmt/core.h>

#include "game/bot/BotSkill.h"

namespace game {

bool RunSetup::IsSkill(std::string_view name) { return BotSkill::Named(name).has_value(); }

std::optional<DateTime> RunSetup::ParseClock(std::string_view text) {
    std::string s(text);
    // "2026-01-01T12:00:00" becomes "2026-01-01 12:00:00"; text of another shape goes to the
    // parser unchanged.
    if (s.size() == 19 && s[10] == 'T') s[10] = ' ';
    return DateTimeText::ParseLocal(s);
}

std::string RunSetup::Fault() const {
    // 101 to 101 passes by the first branch; 5 to 101 fails in IsLastStage, and 5 to 3 on the
    // order.
    const bool stages = fromStage == kEndlessStage
                            ? toStage == kEndlessStage
                            : IsFirstStage(fromStage) && IsLastStage(toStage) && fromStage <= toStage;
    if (!stages)
        return fmt::format("a run wants stages A to B with 1 <= A <= B <= {}, or stage {} alone, not {} to {}",
                           kLastStage, kEndlessStage, fromStage, toStage);
    if (!IsSkill(skill)) return fmt::format("unknown skill level \"{}\"", skill);
    if (!IsEndlessMinutes(endlessMinutes))
        return fmt::format("the endless mode wants minutes from 0 to {}, not {}", kMaxEndlessMinutes, endlessMinutes);
    if (!ParseClock(clock)) return fmt::format("the clock wants \"yyyy-MM-ddTHH:mm:ss\", not \"{}\"", clock);
    return {};
}

}  // namespace game
