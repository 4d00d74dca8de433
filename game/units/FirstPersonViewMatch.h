#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Keeps the first-person view on the world camera's pose after the camera has turned, so the
// arms and weapon that the view's own camera draws and the effects they leave in the world line
// up. The view is no child of the world camera: its camera keeps a field of view of its own and
// can be hidden without touching the world's.
class FirstPersonViewMatch : public engine::Behaviour {
public:
    static constexpr int kExecutionOrder = 110;  // after the camera's late update

    void LateUpdate() override;
};

}  // namespace game
