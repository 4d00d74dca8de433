#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/battle/MonsterMarker.h"
#include "game/battle/GameObjectQueue.h"
#include "game/hud/UIMonsterStatusBarItem.h"

namespace engine {
class Transform;
}

namespace game {

class Monster;

// Bars over the heads of the four nearest monsters in sight.
class UIMonsterStatusBar : public MonsterMarker {
public:
    static constexpr const char* kItemPath = "UI/MonsterStatusBar";
    static constexpr size_t kShown = 4;

    engine::Transform* fpsCameraTrans = nullptr;
    GameObjectQueue<UIMonsterStatusBarItem> itemPool;
    std::vector<UIMonsterStatusBarItem*> itemList;

    void Setup(engine::Transform* camera, int maxSpawnMonster);
    // Only while the battle is playing.
    void SetItem(Monster* monster);
    void Mark(Monster* monster) override { SetItem(monster); }
    // After every bar has measured its distance this frame.
    void LateUpdate() override;
};

}  // namespace game
