/*
 * Turns balances into label text by choosing a number pattern and passing it to TextFormat.
 */
#include "game/lab/LabLabelFormat.h"

#include "engine/ui/TextFormat.h"

namespace game {

std::string LabLabelFormat::N0(int64_t value) { return engine::TextFormat::Number(value, "n0"); }

std::string LabLabelFormat::Gold(int64_t value) {
    if (value < 1000000) return N0(value);
    // The integer division cuts off the rest, so 1,999,999 becomes 1999K.
    if (value < 1000000000) return engine::TextFormat::Number(value / 1000, "0K");
    return engine::TextFormat::Number(value / 1000000, "0M");
}

std::string LabLabelFormat::LuckyBox(int count) { return engine::TextFormat::Number(count, "0/6"); }

}  // namespace game
