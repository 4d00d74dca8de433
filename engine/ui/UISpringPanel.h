#pragma once
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"

namespace engine {

// Eases a scroll view's panel toward a target local position (real time, so a paused game
// still scrolls), keeping the clip region where it is on screen.
class UISpringPanel : public Behaviour {
public:
    glm::vec3 target{0};
    float strength = 10;
    Signal<> onFinished;

    // Starts (or retargets) the spring on a panel's object.
    static UISpringPanel* Begin(GameObject* panelObject, glm::vec3 target, float strength);

    void Update() override;
    // Moves at once by the rest of the way.
    void Finish();
};

}  // namespace engine
