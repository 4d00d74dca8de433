#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class Transform;

// Shrinks its object evenly about its origin so what `content` shows (clipped views by their
// windows) stays inside the safe area with a margin; at full size where it fits. For popups laid
// out for a screen taller or wider than the one they open on, or a UI scale that makes them
// bigger than it. Without `content` the object's own children are measured.
class UIFitInSafeArea : public Behaviour {
public:
    Transform* content = nullptr;
    float margin = 8.0f;  // UI units kept free at each edge

    void Fit();
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

}  // namespace engine
