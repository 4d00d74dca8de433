#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace game {

// The start splash's animation as far as the flow sees it: each time the splash object is
// shown, it plays for `length` seconds of game time and then fires `endEvent` on its object,
// the way a clip's end event would.
class StartSplashClip : public engine::Behaviour {
public:
    float length = 2.0f;
    std::string endEvent = "EndStartSplsh";

    StartSplashClip() { wantsUpdate_ = false; }

    void OnEnable() override;

private:
    engine::Routine Play();
};

}  // namespace game
