#include "game/weapons/AnimatorEventPlayEffect.h"

namespace game {

void AnimatorEventPlayEffect::Preload() {}
void AnimatorEventPlayEffect::PlayEffect(std::string_view) {}
void AnimatorEventPlayEffect::Awake() {}
const engine::MessageTable* AnimatorEventPlayEffect::Messages() const { return nullptr; }

}  // namespace game
