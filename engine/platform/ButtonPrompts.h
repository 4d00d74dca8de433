#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Input.h"
#include "engine/platform/InputMap.h"

namespace engine {

// The keys and buttons the UI names, for the device the player used last: the keyboard's keys
// and mouse buttons after a key or click (and on a touch screen, where a desktop has them), the
// pad's own labels after a pad's press.
class ButtonPrompts {
public:
    // The pad a press or a pushed stick came from (an SDL joystick instance id): its labels are
    // the ones named from then on.
    static void NotePadUsed(int32_t instanceId) { lastPad_ = instanceId; }
    // The labels of the pad used last while it is connected; else those of the first connected.
    static InputMap::PadLabels padLabels();

    // Every key or button driving `action` on one side (keyboard and mouse, or gamepad), joined
    // by ", "; on the gamepad side the movements without a button read as the left stick. "-"
    // when nothing drives it.
    static std::string BindingsText(const InputMap& map, GameAction action, bool gamepad, InputMap::PadLabels labels);
    // The one key or button a prompt names for `action`: its first binding on that side ("-", as
    // the controls page shows it, when it has none).
    static std::string ActionPrompt(const InputMap& map, GameAction action, bool gamepad, InputMap::PadLabels labels);
    // `text` with every "{<operation>}" ("{Fire}", "{Zoom}", the names of Input::ActionName)
    // replaced by its prompt; other braces are left as they are.
    static std::string Fill(std::string_view text, const InputMap& map, bool gamepad, InputMap::PadLabels labels);
    // The same over the live table, for the device used last.
    static std::string Fill(std::string_view text);

    // What a shown prompt depends on besides the table: the device, the labels of the pad in use
    // (or plugged in) and the text table's generation. A prompt shown at one state is still
    // right while it stays.
    struct State {
        InputDevice device = InputDevice::Touch;
        InputMap::PadLabels labels = InputMap::PadLabels::Xbox;
        uint64_t texts = 0;
        bool operator==(const State&) const = default;
    };
    static State state();

    static void Reset() { lastPad_ = -1; }

private:
    static inline int32_t lastPad_ = -1;
};

}  // namespace engine
