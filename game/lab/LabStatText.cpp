/*
 * Builds the value texts, with both Compare overloads passing each side through the Number
 * overload of its type.
 */
#include "game/lab/LabStatText.h"

#include "engine/ui/TextFormat.h"

namespace game {

std::string LabStatText::Number(int value) { return std::to_string(value); }

std::string LabStatText::Number(float value) { return engine::TextFormat::Number(double(value), "0.##"); }

// Adding accuracy - 1 rounds the division up: 300 gives 1299 / 300 = 4, where 1000 / 300 would
// give 3.
int LabStatText::Spread(int accuracy) { return accuracy > 0 ? (1000 + accuracy - 1) / accuracy : 0; }

std::string LabStatText::Compare(int now, int next, const char* unit) {
    return "[7DC8D0]" + Number(now) + unit + " [FF5B5B]→ " + Number(next) + unit;
}

std::string LabStatText::Compare(float now, float next, const char* unit) {
    return "[7DC8D0]" + Number(now) + unit + " [FF5B5B]→ " + Number(next) + unit;
}

}  // namespace game
