#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/common/RunState.h"
#include "game/common/BattleEvents.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CharacterWeapon;
class Player;
class Monster;

// The one place every hit of a battle goes through, the run's counters and the area damage.
// Concrete managers decide what a hit does to the player or a monster.
class BattleManager : public BattleEvents {
public:
    static constexpr float EXPLOSIVE_DELAY = 0.3f;
    static constexpr int SLOWMOTION_EXPLOSION = 1;
    static constexpr int SLOWMOTION_PLAYER_DEATH = 2;

    // The run's counters: they outlive the manager so the result screens can read them.
    static inline int64_t& totalGetGold = RunState::Current().totalGetGold;
    static inline int& totalGetVornStone = RunState::Current().totalGetVornStone;
    static inline int& killMonsterCount = RunState::Current().killMonsterCount;
    static inline int& killMonsterCountInTime = RunState::Current().killMonsterCountInTime;
    static inline int& headshotCount = RunState::Current().headshotCount;
    static inline int& kickshotCount = RunState::Current().kickshotCount;
    static inline int& totalPlayTime = RunState::Current().totalPlayTime;

    static BattleManager* instance() { return static_cast<BattleManager*>(BattleEvents::instance()); }

    Player* localPlayer = nullptr;
    engine::GameObject* localPlayerObject = nullptr;
    engine::Ref<CharacterWeapon> _characterWeapon;

    // The player's weapon handler; looked up in the player's children while none is cached.
    CharacterWeapon* characterWeapon() override;

    ~BattleManager() override;

    // The rocket's blast around `position`. `hitCollider` is the collider the rocket struck
    // (a component of the struck body part), `hitUnit` the unit it belongs to.
    void ExplosionDamage(glm::vec3 position, GameUnit* owner, std::string_view weaponCode, int damage,
                         float radius) override;
    void ExplosionDamage(glm::vec3 position, GameUnit* owner, std::string_view weaponCode, int damage, float radius,
                         GameUnit* hitUnit, engine::Component* hitCollider) override;
    // An exploding monster's blast: every other unit in range is reached after a short delay.
    void ExplosiveMonsterDamage(glm::vec3 position, GameUnit* owner, int damage, float radius) override;

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DelayAttack(int ownerId, engine::Ref<GameUnit> unit, int damage, float ratio);
};

}  // namespace game
