#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/platform/ButtonPrompts.h"
#include "game/common/LocalTexts.h"

namespace game {

// The text of `key` for the device the player used last (its "_Keyboard"/"_Gamepad" wording
// where the table has one) with the keys or buttons named in it ("{Fire}" and the like).
std::string DeviceText(std::string_view key);

// The same for the layers below the input table (the battle's banner).
TextPrompts InputTextPrompts();

// Keeps the label on its object showing `key`'s text for the device used last, named anew when
// the player takes up another device, pad or language.
class DevicePromptLabel : public engine::Behaviour {
public:
    std::string key;

    void Refresh();
    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    engine::ButtonPrompts::State shown_;
};

}  // namespace game
