#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace game {

// The first-person camera as the player's body and weapons see it: where it looks (its
// transform) and the recoil they kick into it. The camera implements it in the layer above.
class FirstPersonView : public engine::Behaviour {
public:
    static FirstPersonView* instance() { return instance_; }

    // The weapons' kick in degrees (x pitch, negative up; y yaw, positive right), added to the view.
    glm::vec3 recoilAngles{0.0f};

    // The kick becomes part of the view and the next one starts from zero.
    virtual void ResetRecoilAngle() = 0;

protected:
    static inline FirstPersonView* instance_ = nullptr;
};

}  // namespace game
