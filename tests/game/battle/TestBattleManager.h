/*
 * Stands in for the battle manager in tests that need only hits and stage exits. A hit goes into a
 * list, then its scaled damage is passed to the first registered unit with the target's id.
 * Stage-exit calls leave their names in one shared list, so a test can check their order across
 * methods. Awake must run before code that reaches the manager through its instance can find this
 * one.
 */
#pragma once
#include <string>
#include <vector>

#include "game/battle/BattleManager.h"
#include "game/battle/StageExits.h"
#include "tests/support/RecordingBattleManager.h"

namespace battle_test {

using game::BattleManager;
using game::GameUnit;

// Records every hit it is handed and applies it range-scaled to whichever unit has the id; the
// remaining slots are inert. Cheaper than the stage manager, for measuring the blasts and pools
// alone; tests use RecordingBattleManager, which does what the game does.
class TestBattleManager : public BattleManager, public game::StageExits {
public:
    // One hit as it was handed in. The weapon code is copied, so the record outlasts the hit's
    // info, but the transform is a bare pointer that may dangle once its object is destroyed.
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
    std::vector<Hit> hits;
    std::vector<bool> luckyBoxCalls;
    std::vector<std::string> calls;  // stage-exit operations in order
    int stopPlays = 0;
    engine::GameObject* deadZoneCOL = nullptr;
    bool record = true;  // off in benchmarks: only the damage is applied

    void Awake() override { SetInstance(); }

    // The hit is recorded before it is applied, with its unscaled damage and the range beside it,
    // so a hit whose target id matches no unit still shows up in the list.
    void SetDamage(DamageInfo& info, float range) override {
        if (record)
            hits.push_back({info.atkUnitId, info.hitUnitId, std::string(info.weaponCode), info.damage, info.hitAreaType,
                            info.hitMonsterTrans, info.hitPos, range});
        // Found first: the hit may take the unit off the registry.
        for (GameUnit* u : GameUnit::gameUnits)
            if (u->unitId == info.hitUnitId) {
                // The product is cut toward zero, not rounded: damage 15 at range 0.5 gives 7.5
                // and the unit takes 7.
                u->SetDamage(int(info.damage * range));
                // Leaving at once keeps the loop from advancing an iterator that the hit may have
                // invalidated.
                break;
            }
    }
    void SetDamage(DamageInfo& info) override { SetDamage(info, 1.0f); }
    void GetLuckyBox(bool isPortalOut) override {
        luckyBoxCalls.push_back(isPortalOut);
        calls.push_back(isPortalOut ? "GetLuckyBox(true)" : "GetLuckyBox(false)");
    }
    void BlockToPlayerAction() override { calls.push_back("BlockToPlayerAction"); }
    void OpenEndlessMode() override { calls.push_back("OpenEndlessMode"); }
    void SetClearNowStage(bool next) override {
        calls.push_back(next ? "SetClearNowStage(true)" : "SetClearNowStage(false)");
    }
    engine::GameObject* DeadZoneCollider() override { return deadZoneCOL; }
    // Lets GetLuckyBox be found by its name. The table is static, so it is built once and the
    // returned pointer stays valid.
    const engine::MessageTable* Messages() const override {
        static const auto table =
            engine::MessageTable::Of<TestBattleManager>({{"GetLuckyBox", &TestBattleManager::GetLuckyBox}});
        return &table;
    }

    int GetLocalSession() override { return -1; }
    void SetLocalSession(int) override {}
    bool IsLocalSession(int) override { return true; }
    void SetLocalPlayer(engine::GameObject*) override {}
    engine::GameObject* GetLocalPlayer() override { return nullptr; }
    GameUnit* GetLocalGameUnit() override { return nullptr; }
    void SetDamageToPlayer(int, int, int) override {}
    void PlayAttackPoint(engine::Transform*, glm::vec3, GameUnit::eDamageArea, int, bool) override {}
    void SetEnemySession(int) override {}
    bool IsEnemySession(int) override { return false; }
    void SetEnemyPlayer(engine::GameObject*) override {}
    engine::GameObject* GetEnemyPlayer() override { return nullptr; }
    void SetupPlayersReady() override {}
    // Counted on its own and not added to the ordered calls.
    void StopPlay() override { ++stopPlays; }
    void StartPlayUI() override {}
    void StopPlayUI() override {}
    void AddPlayer(int, bool) override {}
    const std::vector<engine::GameObject*>& GetPlayers() override { return players_; }
    engine::GameObject* GetPlayer(int) override { return nullptr; }
    void ClearPlayerAndMonster() override {}
    void UseSkillItem(std::string_view) override {}
    void ProcessUseSkillItem(int, std::string_view, int) override {}
    void OpenFinishWindow(bool, int) override {}
    void IncreaseScore(int) override {}
    void SaveGetGold() override {}
    void SetHightlightMonster(game::Monster*) override {}
    void LoadScreenEffect(std::string_view) override {}
    void PlayScreenEffect(std::string_view) override {}
    void StopScreenEffect(std::string_view) override {}
    engine::Transform* GetBestAngleTarget() override { return nullptr; }
    engine::Transform* GetBestTarget(bool) override { return nullptr; }

private:
    // Stays empty, as AddPlayer does nothing; it exists so that GetPlayers has something to return
    // a reference to.
    std::vector<engine::GameObject*> players_;
};

}  // namespace battle_test
