/*
 * Both accessors branch on worldSpace, so a value read back is in the same space as one written.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 TweenPosition::value() const { return worldSpace ? transform()->position() : transform()->localPosition; }

void TweenPosition::SetValue(glm::vec3 v) {
    if (worldSpace)
        transform()->SetPosition(v);
    else
        transform()->localPosition = v;
}


}  // namespace engine
