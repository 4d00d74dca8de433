#include "game/weapons/AnimatorEventPlaySound.h"

namespace game {

void AnimatorEventPlaySound::Preload() {}
void AnimatorEventPlaySound::PlaySound(std::string_view) {}
void AnimatorEventPlaySound::Awake() {}
const engine::MessageTable* AnimatorEventPlaySound::Messages() const { return nullptr; }

}  // namespace game
