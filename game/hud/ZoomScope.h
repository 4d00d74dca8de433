#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class InGameUIBase;

// The sniper scope's full-screen overlay ("Prefabs/ZoomScope"); its close button leaves the
// scope without a shot.
class ZoomScope : public engine::Behaviour {
public:
    engine::Ref<InGameUIBase> inGameUIBase;

    ZoomScope() { wantsUpdate_ = false; }

    void Setup(InGameUIBase* hud);
    void ClickZoomOut();

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
