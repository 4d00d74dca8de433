/*
 * Fills a pool in Awake, then for each hit takes one object from it and hands the hit to its item
 * component.
 */
#include "game/hud/UIAttackPoint.h"

#include "engine/core/GameObject.h"
#include "game/hud/UIAttackPointItem.h"

namespace game {

void UIAttackPoint::Awake() { attackPointPool.Init(kPoolSize, kItemPath, transform()); }

void UIAttackPoint::SetAttack(engine::Transform* parent, glm::vec3 worldPosition, int damage, glm::vec4 color,
                              bool toShield) {
    engine::GameObject* go = attackPointPool.Get();
    if (!go) return;
    // An item hides itself after its flight, so a reused one must be activated again.
    go->SetActive(true);
    if (auto* item = go->GetComponent<UIAttackPointItem>())
        item->SetAttack(parent, worldPosition, damage, color, toShield);
}

}  // namespace game
