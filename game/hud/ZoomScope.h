#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/platform/ButtonPrompts.h"

namespace engine {
class UILabel;
}

namespace game {

class InGameUIBase;

// The sniper scope's full-screen overlay ("Prefabs/ZoomScope"). Its close button zooms out as
// releasing the zoom button does. A reload or weapon change that ends the zoom closes the
// overlay too (without a shot), or the player would be left behind a black screen. By the close
// button it names the key or pad button that zooms out (nothing on a touch screen).
class ZoomScope : public engine::Behaviour {
public:
    engine::Ref<InGameUIBase> inGameUIBase;
    engine::UILabel* closePrompt = nullptr;

    void Setup(InGameUIBase* hud);
    void ClickZoomOut();

    void OnEnable() override { ShowClosePrompt(); }
    void Update() override;

    const engine::MessageTable* Messages() const override;

private:
    void ShowClosePrompt();
    engine::ButtonPrompts::State shown_;
};

}  // namespace game
