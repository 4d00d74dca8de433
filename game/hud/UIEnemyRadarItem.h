#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
class UISprite;
class UITweener;
}  // namespace engine

namespace game {

class Monster;
class PoolableObject;

// A marker at the screen's edge pointing toward one monster out of view: it flashes its spawn
// tween when the monster appears and its hit tween when the monster hits the player.
class UIEnemyRadarItem : public engine::Behaviour {
public:
    enum class eState { Spawn = 0, Normal = 1, Hit = 2 };

    // Nearer than this a marker behind the player is fully opaque red.
    static constexpr float kOpaqueDistance = 6.776471f;

    engine::UISprite* image = nullptr;
    engine::GameObject* spawn = nullptr;
    engine::GameObject* hit = nullptr;
    engine::Ref<Monster> target;
    engine::Transform* targetTrans = nullptr;
    engine::Transform* fpsCameraTrans = nullptr;
    eState nowState = eState::Spawn;
    bool onTweenPlay = false;
    bool isEnd = false;
    std::vector<engine::UITweener*> spawnTweens, hitTweens;
    PoolableObject* poolableObject = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Setup(Monster* monster, engine::Transform* camera);
    void FinishedTween();

private:
    void UpdateMarker();
    void Hide();
    void OnDead(Monster* monster);
    void Unsubscribe();

    // The listeners this marker leaves on its monster, taken off before it follows another or
    // goes; they hold it by plain pointer, small enough to need no heap.
    engine::Ref<Monster> subscribed_;
    int deadListener_ = 0, hitListener_ = 0;
};

}  // namespace game
