#include "game/controls/FPSCamera.h"

#include "engine/core/Transform.h"

namespace game {

void FPSCamera::LookAt(glm::vec3 worldPosition) { transform()->LookAt(worldPosition); }

}  // namespace game
