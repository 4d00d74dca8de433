#include "content/anim/RegisterAnimation.h"

#include "engine/anim/AnimatorController.h"

namespace content {

void RegisterAnimation() { engine::RegisterAnimationFolder(""); }

}  // namespace content
