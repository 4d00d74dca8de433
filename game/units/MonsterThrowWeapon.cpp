#include "game/units/MonsterThrowWeapon.h"

namespace game {

void MonsterThrowWeapon::Fire(engine::Transform*, glm::vec3, int, GameUnit*, const Monster::OnEvent&) {}
void MonsterThrowWeapon::OnRayHit(glm::vec3) {}
void MonsterThrowWeapon::Awake() {}
void MonsterThrowWeapon::Update() {}
void MonsterThrowWeapon::OnTriggerEnter(engine::Collider&) {}
const engine::MessageTable* MonsterThrowWeapon::Messages() const { return nullptr; }

}  // namespace game
