/*
 * Reads and writes the transform's local scale directly, so parent scales still apply on top.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 TweenScale::value() const { return transform()->localScale; }
void TweenScale::SetValue(glm::vec3 v) { transform()->localScale = v; }

}  // namespace engine
