/*
 * Passes Euler angles straight to and from the transform, with no wrapping or clamping here.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 TweenRotation::value() const { return transform()->localEulerAngles(); }
void TweenRotation::SetValue(glm::vec3 v) { transform()->SetLocalEulerAngles(v); }

}  // namespace engine
