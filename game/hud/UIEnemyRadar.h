#pragma once
#include "engine/core/Behaviour.h"
#include "game/battle/MonsterMarker.h"
#include "game/battle/GameObjectQueue.h"
#include "game/hud/UIEnemyRadarItem.h"

namespace engine {
class Transform;
}

namespace game {

class Monster;

// Edge markers toward monsters outside the view, one per monster on the field.
class UIEnemyRadar : public MonsterMarker {
public:
    static constexpr const char* kItemPath = "UI/EnemyRadar";

    engine::Transform* fpsCameraTrans = nullptr;
    GameObjectQueue<UIEnemyRadarItem> itemPool;

    UIEnemyRadar() { wantsUpdate_ = false; }

    // Prepares one marker per monster the stage allows at once.
    void Setup(engine::Transform* camera, int maxSpawnMonster);
    // Only while the battle is playing.
    void SetRadar(Monster* monster);
    void Mark(Monster* monster) override { SetRadar(monster); }
};

}  // namespace game
