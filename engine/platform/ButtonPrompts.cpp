/*
 * Turns game actions into the key or button names shown in UI text. Fill scans a text for braced
 * action names and asks ActionPrompt for each one, which takes the first matching binding from the
 * input table, while BindingsText joins all of them. Both fall back to the left stick for pad
 * movements and then to "-". The one-argument Fill and state() read the live input state, and the
 * pad remembered in lastPad_ decides the labels.
 */
#include "engine/platform/ButtonPrompts.h"

#include <SDL2/SDL.h>

#include "engine/platform/InputBindings.h"
#include "engine/ui/Localization.h"

namespace engine {

namespace {
// The left stick moves whatever the table says; a movement without a pad button names it.
std::string LeftStick(GameAction a) {
    // Stays inside the four movements: any other action returns an empty string, which the callers
    // turn into "-".
    const char* arrow = nullptr;
    switch (a) {
        case GameAction::MoveForward: arrow = " ↑"; break;
        case GameAction::MoveBack: arrow = " ↓"; break;
        case GameAction::MoveLeft: arrow = " ←"; break;
        case GameAction::MoveRight: arrow = " →"; break;
        default: return {};
    }
    const std::string stick = Localization::Exists("Pad_LeftStick") ? Localization::Get("Pad_LeftStick") : "Left stick";
    return stick + arrow;
}

// Visits the bindings in table order until f returns false, so the order in the table decides
// which one ActionPrompt shows.
template <class F>
void ForEachBinding(const InputMap& map, GameAction a, bool gamepad, F&& f) {
    for (const InputMap::Binding& b : map.bindings)
        if (b.action == a && InputMap::IsGamepad(b.device) == gamepad && !f(b)) return;
}
}  // namespace

InputMap::PadLabels ButtonPrompts::padLabels() {
    // The remembered id can outlive its pad; SDL then finds no controller for it and the connected
    // pads decide.
    if (lastPad_ >= 0)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(lastPad_))
            return InputMap::LabelsOfType(SDL_GameControllerGetType(pad));
    return InputMap::ConnectedPadLabels();
}

std::string ButtonPrompts::BindingsText(const InputMap& map, GameAction action, bool gamepad,
                                        InputMap::PadLabels labels) {
    std::string text;
    ForEachBinding(map, action, gamepad, [&](const InputMap::Binding& b) {
        if (!text.empty()) text += ", ";
        text += InputMap::DisplayName(b.device, b.code, labels);
        return true;
    });
    if (text.empty() && gamepad) text = LeftStick(action);
    return text.empty() ? "-" : text;
}

std::string ButtonPrompts::ActionPrompt(const InputMap& map, GameAction action, bool gamepad,
                                        InputMap::PadLabels labels) {
    std::string text;
    ForEachBinding(map, action, gamepad, [&](const InputMap::Binding& b) {
        text = InputMap::DisplayName(b.device, b.code, labels);
        return false;
    });
    if (text.empty() && gamepad) text = LeftStick(action);
    return text.empty() ? "-" : text;
}

std::string ButtonPrompts::Fill(std::string_view text, const InputMap& map, bool gamepad, InputMap::PadLabels labels) {
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // Also taken when there is no '{' at all, since close copies open's npos; the unread tail
        // is appended after the loop.
        if (close == std::string_view::npos) break;
        out.append(text, at, open - at);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        if (auto action = Input::ActionFromName(name)) {
            out += ActionPrompt(map, *action, gamepad, labels);
            at = close + 1;
        } else {
            out += '{';  // not ours ("{0}" of a format): kept, and read on after its brace
            // Stepping past only the brace lets a nested name still match: "{{Fire}" first yields
            // the name "{Fire", keeps one '{', then replaces "{Fire}".
            at = open + 1;
        }
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

std::string ButtonPrompts::Fill(std::string_view text) {
    const bool pad = Input::lastDevice() == InputDevice::Gamepad;
    return Fill(text, InputBindings::map(), pad, pad ? padLabels() : InputMap::PadLabels::Xbox);
}

// The text generation counts because the stick's name comes from Localization.
ButtonPrompts::State ButtonPrompts::state() { return {Input::lastDevice(), padLabels(), Localization::generation()}; }

}  // namespace engine
