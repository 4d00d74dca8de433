#include "game/units/Monster.h"

namespace game {

void Monster::SetRemoteDamage(std::string_view, int, eDamageArea) {}
void Monster::SetRemoteRangeDamage(std::string_view, int, eDamageArea) {}
void Monster::SetRangeDamage(std::string_view, int, eDamageArea, float) {}
void Monster::SetKickedState(bool) {}
void Monster::KillMe() {}
void Monster::setDeadState(bool, int) {}
void Monster::EventShield(int, int) {}
void Monster::ShieldUp() {}
void Monster::HitReaction(float, bool) {}
void Monster::StartFreeze(float) {}
void Monster::DamageProcess(int, eDamageArea, bool, bool) {}
void Monster::StartShieldRecharge() {}
void Monster::PushBack() {}

}  // namespace game
