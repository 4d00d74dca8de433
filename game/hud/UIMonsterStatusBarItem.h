#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/common/GameUnitHealth.h"

namespace engine {
class Transform;
class UIRoot;
class UISlider;
class UITweener;
class UIWidget;
}  // namespace engine

namespace game {

class Monster;
class PoolableObject;

// Health and shield bars over one monster's head, shown while the monster is in sight and
// among the nearest few.
class UIMonsterStatusBarItem : public engine::Behaviour {
public:
    static constexpr float kOutOfSight = 10000.0f;

    UIMonsterStatusBarItem();

    engine::UISlider* shieldGauge = nullptr;
    engine::UISlider* hpGauge = nullptr;
    engine::Transform* parent = nullptr;  // the monster's head
    engine::Ref<Monster> monsterUnit;
    engine::Transform* targetTrans = nullptr;
    engine::Transform* fpsCameraTrans = nullptr;
    engine::UIWidget* widget = nullptr;
    engine::UITweener* tweener = nullptr;
    PoolableObject* poolableObject = nullptr;
    float ditanceToTarget = kOutOfSight;
    bool active = false;
    bool outOfSight = false;
    glm::vec2 screenHalf{0.0f};
    engine::UIRoot* mRoot = nullptr;

    void Setup(Monster* monster, engine::Transform* camera);
    void Update() override;
    void OnDestroy() override;
    // Nearest first.
    bool operator<(const UIMonsterStatusBarItem& o) const { return ditanceToTarget < o.ditanceToTarget; }

private:
    void Hide();
    void Unsubscribe();

    // Made with the bar (pooled with the HUD) and taken off a monster before the bar follows
    // another or goes, so a spawn subscribes without touching the heap.
    std::shared_ptr<const GameUnitHealth::EventHealthDelegate> healthListener_, shieldListener_;
    engine::Ref<Monster> subscribed_;
    int deadListener_ = 0;
};

}  // namespace game
