#include "game/units/Monster.h"

namespace game {

float Monster::AnimatorInitialValue::value() const { return minValue; }

Monster::Monster() = default;
Monster::~Monster() = default;

const std::string& Monster::GetName() const { return code; }
const std::string& Monster::GetPrefabName() const { return code; }
void Monster::Respawn(glm::vec3, const DataTableMonster::Row&) {}
void Monster::StopLvImmediately() {}
bool Monster::IsSpawning() const { return false; }
void Monster::SetTarget(engine::Transform*, engine::Transform*) {}
void Monster::SetAttackTarget(GameUnit*, engine::Transform*) {}
void Monster::Attack(std::string_view) {}
void Monster::Hide() {}
void Monster::ReqStop() {}
void Monster::StopPlay() {}
void Monster::OnAttackIndicatorFinished() {}
void Monster::Awake() {}
void Monster::Start() {}
void Monster::Update() {}
void Monster::FixedUpdate() {}
void Monster::OnDisable() { GameUnit::OnDisable(); }
void Monster::OnTriggerEnter(engine::Collider&) {}
const engine::MessageTable* Monster::Messages() const { return nullptr; }
void Monster::CloseAttack() {}
void Monster::ProcessAttack() {}
void Monster::AttackImmediately() {}
void Monster::StartAttackDelay(float) {}
void Monster::UpdateLookAt() {}
void Monster::Move() {}
void Monster::SnapToGround(glm::vec3&) const {}
void Monster::FaceMoveTarget() {}
glm::vec3 Monster::ToMoveTarget() { return {}; }

}  // namespace game
