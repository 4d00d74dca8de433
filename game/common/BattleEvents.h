#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/common/GameUnit.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CharacterWeapon;
class Monster;

// What units and weapons tell the battle and ask of it: hits, blasts, score, the player's
// state. The battle manager implements it in the layer above them, so they report to the
// battle without depending on it.
class BattleEvents : public engine::Behaviour {
public:
    // One hit, built by the attacker and handed over by reference. `weaponCode` points at a
    // long-lived code (a table row or a literal); keep a copy if it must outlive the call.
    struct DamageInfo {
        int atkUnitId = 0;
        int hitUnitId = 0;
        std::string_view weaponCode;
        int damage = 0;
        GameUnit::eDamageArea hitAreaType = GameUnit::eDamageArea::UNKNOWN;
        engine::Transform* hitMonsterTrans = nullptr;
        glm::vec3 hitPos{0.0f};

        DamageInfo() = default;
        DamageInfo(int atk, int hit, std::string_view code, int dmg, GameUnit::eDamageArea area,
                   engine::Transform* trans, glm::vec3 pos)
            : atkUnitId(atk),
              hitUnitId(hit),
              weaponCode(code),
              damage(dmg),
              hitAreaType(area),
              hitMonsterTrans(trans),
              hitPos(pos) {}
    };

    static BattleEvents* instance() { return instance_; }

    bool onPlaying = false;
    bool invincibleMode = false;
    bool godMode = false;  // a test switch: the player takes no damage

    virtual int GetLocalSession() = 0;
    virtual void SetLocalSession(int id) = 0;
    virtual bool IsLocalSession(int id) = 0;
    virtual void SetLocalPlayer(engine::GameObject* go) = 0;
    virtual engine::GameObject* GetLocalPlayer() = 0;
    virtual GameUnit* GetLocalGameUnit() = 0;
    virtual void SetDamage(DamageInfo& damageInfo) = 0;
    virtual void SetDamage(DamageInfo& damageInfo, float range) = 0;
    virtual void SetDamageToPlayer(int attackPlayer, int playerId, int damage) = 0;
    virtual void PlayAttackPoint(engine::Transform* parent, glm::vec3 localPosition, GameUnit::eDamageArea hitAreaType,
                                 int damage, bool toShield) = 0;
    virtual void SetEnemySession(int id) = 0;
    virtual bool IsEnemySession(int id) = 0;
    virtual void SetEnemyPlayer(engine::GameObject* go) = 0;
    virtual engine::GameObject* GetEnemyPlayer() = 0;
    virtual void SetupPlayersReady() = 0;
    virtual void StopPlay() = 0;
    virtual void StartPlayUI() = 0;
    virtual void StopPlayUI() = 0;
    virtual void AddPlayer(int session, bool isLocalPlayer) = 0;
    virtual const std::vector<engine::GameObject*>& GetPlayers() = 0;
    virtual engine::GameObject* GetPlayer(int id) = 0;
    virtual void ClearPlayerAndMonster() = 0;
    virtual void UseSkillItem(std::string_view code) = 0;
    virtual void ProcessUseSkillItem(int playerId, std::string_view code, int hp) = 0;
    virtual void OpenFinishWindow(bool isWinner, int winningCount) = 0;
    virtual void IncreaseScore(int score) = 0;
    virtual void SaveGetGold() = 0;
    virtual void SetHightlightMonster(Monster* monster) = 0;
    virtual void LoadScreenEffect(std::string_view name) = 0;
    virtual void PlayScreenEffect(std::string_view name) = 0;
    virtual void StopScreenEffect(std::string_view name) = 0;
    virtual engine::Transform* GetBestAngleTarget() = 0;
    virtual engine::Transform* GetBestTarget(bool isHeadOnly) = 0;


    virtual CharacterWeapon* characterWeapon() = 0;
    virtual void ExplosionDamage(glm::vec3 position, GameUnit* owner, std::string_view weaponCode, int damage,
                                 float radius) = 0;
    virtual void ExplosionDamage(glm::vec3 position, GameUnit* owner, std::string_view weaponCode, int damage,
                                 float radius, GameUnit* hitUnit, engine::Component* hitCollider) = 0;
    virtual void ExplosiveMonsterDamage(glm::vec3 position, GameUnit* owner, int damage, float radius) = 0;
    // The player's kick landed on `target`; the stage battle books it.
    virtual void SetKickDamageToMonster(Monster* /*target*/, int /*damage*/) {}
    // The kick button's count and cool-down follow the player's kicks.
    virtual void KickButtonUsed() {}
    virtual void KickButtonCoolTime(float /*seconds*/) {}

protected:
    // Concrete managers register themselves as the singleton when created.
    void SetInstance() { instance_ = this; }
    static void ClearInstance() { instance_ = nullptr; }

    static inline BattleEvents* instance_ = nullptr;
};

}  // namespace game
