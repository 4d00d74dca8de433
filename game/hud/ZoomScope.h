#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class InGameUIBase;

// The sniper scope's full-screen overlay ("Prefabs/ZoomScope"). Its close button zooms out as
// releasing the zoom button does. A reload or weapon change that ends the zoom closes the
// overlay too (without a shot), or the player would be left behind a black screen.
class ZoomScope : public engine::Behaviour {
public:
    engine::Ref<InGameUIBase> inGameUIBase;

    void Setup(InGameUIBase* hud);
    void ClickZoomOut();

    void Update() override;

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
