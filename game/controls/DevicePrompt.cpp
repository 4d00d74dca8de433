#include "game/controls/DevicePrompt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"

namespace game {

using engine::ButtonPrompts;

std::string DeviceText(std::string_view key) {
    return ButtonPrompts::Fill(engine::Localization::Get(DeviceTextKey(key)));
}

TextPrompts InputTextPrompts() {
    return {[](std::string_view text) { return ButtonPrompts::Fill(text); },
            [] {
                const ButtonPrompts::State s = ButtonPrompts::state();
                return (s.texts << 4) | (uint64_t(s.labels) << 2) | uint64_t(s.device);
            }};
}

void DevicePromptLabel::Refresh() {
    shown_ = ButtonPrompts::state();
    if (auto* label = gameObject()->GetComponent<engine::UILabel>()) label->SetText(DeviceText(key));
}

void DevicePromptLabel::Update() {
    if (ButtonPrompts::state() != shown_) Refresh();
}

}  // namespace game
