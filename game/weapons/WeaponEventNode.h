#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace game {

// Attachment points of the first-person weapon view, set in its template.
class WeaponEventNode : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> muzzleNode;
    engine::Ref<engine::Transform> ejectionPort;
    engine::Ref<engine::Transform> magazine;
    engine::Ref<engine::Transform> bolt;

    WeaponEventNode() { wantsUpdate_ = false; }
};

}  // namespace game
