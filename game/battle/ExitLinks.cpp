#include "game/battle/ExitLinks.h"

#include <btBulletDynamicsCommon.h>  // the collider header builds Bullet members inline

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/io/Resources.h"
#include "game/flow/Stage.h"

namespace game::exit_link {

int NowStageGrade() { return Stage::nowStageGrade; }
void SetNowStageGrade(int grade) { Stage::nowStageGrade = grade; }

void ShowResultPopup(ResultType type) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/InGameResultPopup");
    if (!prefab) return;
    prefab->Instantiate()->SendMessage("Setup", static_cast<int>(type));
}

void ResetAllMonster() {
    if (engine::GameObject* mm = engine::GameObject::FindWithTag("DontDestroy")) mm->SendMessage("ResetAllMonster");
}

engine::GameObject* ObjectOf(engine::Collider& other) { return other.gameObject(); }

void FreezeBody(engine::GameObject&) {}

}  // namespace game::exit_link
