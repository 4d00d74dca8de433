#include "game/weapons/AnimatorEventDisplayObject.h"

namespace game {

void AnimatorEventDisplayObject::ShowObject(int) {}
void AnimatorEventDisplayObject::HideObject(int) {}
void AnimatorEventDisplayObject::HideAllObject() {}
const engine::MessageTable* AnimatorEventDisplayObject::Messages() const { return nullptr; }

}  // namespace game
