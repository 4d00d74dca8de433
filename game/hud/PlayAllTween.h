#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class UITweener;
}

namespace game {

// Every tween below this object (inactive ones too), played together from their start.
class PlayAllTween : public engine::Behaviour {
public:
    std::vector<engine::UITweener*> tweens;

    PlayAllTween() { wantsUpdate_ = false; }

    void Awake() override;
    // Each tween from its beginning, forward or in reverse.
    void Play(bool isForward);
    void Stop();

private:
    void Collect();
    bool collected_ = false;
};

}  // namespace game
