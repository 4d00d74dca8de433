/*
 * Supplies a function that fills prompts in a text and one that returns a number describing the
 * current prompt state.
 */
#include "game/controls/DevicePrompt.h"

#include "engine/platform/ButtonPrompts.h"

namespace game {

using engine::ButtonPrompts;

TextPrompts InputTextPrompts() {
    return {[](std::string_view text) { return ButtonPrompts::Fill(text); },
            [] {
                const ButtonPrompts::State s = ButtonPrompts::state();
                // Device sits in the low two bits and labels in the next two, so each must stay
                // below 4 to keep the parts apart.
                return (s.texts << 4) | (uint64_t(s.labels) << 2) | uint64_t(s.device);
            }};
}

}  // namespace game
