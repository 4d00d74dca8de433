#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"

namespace battle_test {

using game::GameUnit;

// A unit whose reported hits just cost points.
class TestUnit : public GameUnit {
public:
    void SetRemoteDamage(std::string_view, int d, eDamageArea) override { SetDamage(d); }
    void SetRemoteRangeDamage(std::string_view, int d, eDamageArea) override { SetDamage(d); }
    void SetRangeDamage(std::string_view, int d, eDamageArea, float) override { SetDamage(d); }
};

// A player that notes the pushes and jumps it is asked for.
class TestPlayer : public game::Player {
public:
    struct Thrust {
        float distance;
        glm::vec3 from;
    };
    std::vector<Thrust> thrusts;
    int jumps = 0;
    std::vector<bool> scriptedJumps;  // isServerProcess of each scripted jump
    void SetThrustState(float distance, glm::vec3 from) override { thrusts.push_back({distance, from}); }
    void Jump() override { ++jumps; }
    void JumpWithoutPhyX(bool isServerProcess) override { scriptedJumps.push_back(isServerProcess); }
    void SetRemoteDamage(std::string_view, int d, eDamageArea) override { SetDamage(d); }
    void SetRemoteRangeDamage(std::string_view, int d, eDamageArea) override { SetDamage(d); }
    void SetRangeDamage(std::string_view, int d, eDamageArea, float) override { SetDamage(d); }
};

// The stage battle manager, noting what reaches it before doing what it does: the hits as
// they are handed over (damage before range scaling), the hits it sends on to the player,
// scores, deaths and what the exits ask of it.
class RecordingBattleManager : public game::PVEBattleManager {
public:
    struct Hit {
        int atk;
        int target;
        std::string weapon;
        int damage;
        GameUnit::eDamageArea area;
        engine::Transform* trans;
        glm::vec3 pos;
        float range;
    };
    struct PlayerHit {
        int atk;
        int target;
        int damage;
    };
    std::vector<Hit> hits;
    std::vector<PlayerHit> playerHits;
    std::vector<int> scores;
    std::vector<bool> luckyBoxCalls;
    std::vector<std::string> calls;  // stage-exit operations in order
    int stopPlays = 0;
    bool record = true;  // off in benchmarks: the manager only does its work

    void SetDamage(DamageInfo& info) override {
        Note(info, 1.0f);
        PVEBattleManager::SetDamage(info);
    }
    void SetDamage(DamageInfo& info, float range) override {
        Note(info, range);
        PVEBattleManager::SetDamage(info, range);
    }
    void SetDamageToPlayer(int atk, int target, int damage) override {
        if (record) playerHits.push_back({atk, target, damage});
        PVEBattleManager::SetDamageToPlayer(atk, target, damage);
    }
    void IncreaseScore(int score) override {
        if (record) scores.push_back(score);
        PVEBattleManager::IncreaseScore(score);
    }
    void StopPlay() override {
        ++stopPlays;
        PVEBattleManager::StopPlay();
    }
    void GetLuckyBox(bool isPortalOut) override {
        if (record) {
            luckyBoxCalls.push_back(isPortalOut);
            calls.push_back(isPortalOut ? "GetLuckyBox(true)" : "GetLuckyBox(false)");
        }
        PVEBattleManager::GetLuckyBox(isPortalOut);
    }
    void BlockToPlayerAction() override {
        if (record) calls.push_back("BlockToPlayerAction");
        PVEBattleManager::BlockToPlayerAction();
    }
    void OpenEndlessMode() override {
        if (record) calls.push_back("OpenEndlessMode");
        PVEBattleManager::OpenEndlessMode();
    }
    void SetClearNowStage(bool next) override {
        if (record) calls.push_back(next ? "SetClearNowStage(true)" : "SetClearNowStage(false)");
        PVEBattleManager::SetClearNowStage(next);
    }

    // The player's unit as the local one, and a monster manager for the monsters on the
    // field, as a stage start leaves them.
    game::MonsterManager* Field(engine::GameObject* playerObject) {
        if (playerObject) {
            if (GameUnit* unit = playerObject->GetComponent<GameUnit>()) SetLocalSession(unit->unitId);
            SetLocalPlayer(playerObject);
        }
        if (!monsterManager) {
            monsterManager = engine::GameObject::Create("_MonsterManager")->AddComponent<game::MonsterManager>();
            monsterManager->battleManager = this;
        }
        return monsterManager;
    }
    // The monster becomes one the manager finds by its unit id, as the spawner's monsters are.
    void OnField(game::Monster* m) {
        auto& list = Field(nullptr)->monsterObjectListInStage;
        if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
    }

private:
    void Note(const DamageInfo& info, float range) {
        if (record)
            hits.push_back({info.atkUnitId, info.hitUnitId, std::string(info.weaponCode), info.damage, info.hitAreaType,
                            info.hitMonsterTrans, info.hitPos, range});
    }
};

}  // namespace battle_test
