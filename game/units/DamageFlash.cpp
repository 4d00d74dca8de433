#include "game/units/DamageFlash.h"

namespace game {

void DamageFlash::OnMaterialChanged() {}
void DamageFlash::OnDamage() {}
void DamageFlash::OnDead(bool) {}
void DamageFlash::Awake() {}
void DamageFlash::OnDisable() {}
const engine::MessageTable* DamageFlash::Messages() const { return nullptr; }

}  // namespace game
