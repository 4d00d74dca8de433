#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/battle/BattleManager.h"
#include "game/battle/StageExits.h"

namespace game {

class BattleManagerInfo;
class BattleHud;
class MonsterManager;
class SplashControl;

// The single-player battle manager: the stage flow from the start splash to the exits, the
// stage rewards and the lucky box at a stage's end, progress saving and the way back out.
class PVEBattleManager : public BattleManager, public StageExits {
public:
    static PVEBattleManager* instance() { return dynamic_cast<PVEBattleManager*>(BattleManager::instance()); }

    MonsterManager* monsterManager = nullptr;
    int localSession = -1;
    GameUnit* localGameUnit = nullptr;
    engine::Transform* throwTarget = nullptr;
    bool byMonster = false;
    bool activePortal = false;
    bool isPortalOut = false;

    // The scene's references, refreshed at every stage load; empty once their scene is gone.
    engine::Ref<BattleHud> inGameUIBase;
    engine::Ref<SplashControl> splash;
    engine::Ref<engine::GameObject> portal, portalOut, portalEnd, doorClose1, doorClose2, lavaTrap, fadeEnd, deadZone,
        deadZoneCOL;

    PVEBattleManager() { wantsUpdate_ = false; }

    void Awake() override { SetInstance(); }

    void Setup(BattleManagerInfo& info);
    virtual void Reset();
    virtual void StartPlay(MonsterManager* manager);
    void ActiveMonsterManager();
    void EndStage();
    void ResetTimeScale();
    void PrepareNextStage();
    void SaveLastOpenStage(int nextStageGrade);
    void ReturnToMainMenu();
    void GetBonus();
    int GetGoldByItem();
    void CheckFirstPlay(bool isOption);
    void Jump();
    void JumpWithoutPhyX();
    void ShowItemFX(std::string_view itemType, int value);
    void PlayStimPackFX(bool state);
    engine::Transform* GetThrowTarget() { return throwTarget; }
    // The player's inputs are cancelled at once and the play interface stops half a second later.
    void StartScreenEffectOfSelectableBlock(int area);
    void EndOpenLuckyBoxByAd();

    // The start message key of a grade (some grades pick one of several at random).
    static std::string StartMessageKey(int grade);
    // The message key shown when the exits of a grade open.
    static const char* OpenPortalMessageKey(int grade);

    // What the exits ask of the stage battle manager.
    void BlockToPlayerAction() override;
    void OpenEndlessMode() override;
    void GetLuckyBox(bool isPortalOut) override;
    void SetClearNowStage(bool toNextStage) override;
    engine::GameObject* DeadZoneCollider() override { return deadZoneCOL.Get(); }

    int GetLocalSession() override { return localSession; }
    void SetLocalSession(int id) override { localSession = id; }
    bool IsLocalSession(int) override { return true; }
    void SetLocalPlayer(engine::GameObject* go) override;
    engine::GameObject* GetLocalPlayer() override { return localPlayerObject; }
    GameUnit* GetLocalGameUnit() override { return localGameUnit; }
    void SetDamage(DamageInfo& damageInfo) override;
    void SetDamage(DamageInfo& damageInfo, float range) override;
    void SetDamageToMonster(DamageInfo& damageInfo);
    void SetDamageToRangeMonster(DamageInfo& damageInfo);
    void SetKickDamageToMonster(Monster* monster, int damage) override;
    void KickButtonUsed() override;
    void KickButtonCoolTime(float seconds) override;
    // Kill booking; the endless mode adds its score on top.
    virtual void MonsterNormalDead(Monster* monster);
    virtual void MonsterHeadShotDead(Monster* monster);
    virtual void MonsterKickDead(Monster* monster);
    // The stim-pack charge a kill of the named monster gives.
    static int StimPackCharge(std::string_view monsterName);
    // A monster's hit on the player: the hit reaction, the death, or a push-back by the attacker's kind.
    void SetDamageToPlayer(int attackPlayer, int playerId, int damage) override;
    // How far a monster's melee hit pushes the player back.
    static float PushBackDistance(std::string_view attackerName);
    void PlayAttackPoint(engine::Transform* parent, glm::vec3 worldPosition, GameUnit::eDamageArea hitAreaType,
                         int damage, bool toShield) override;
    void SetEnemySession(int) override {}
    bool IsEnemySession(int) override { return false; }
    void SetEnemyPlayer(engine::GameObject*) override {}
    engine::GameObject* GetEnemyPlayer() override { return nullptr; }
    void SetupPlayersReady() override;
    void StopPlay() override;
    void StartPlayUI() override {}
    void StopPlayUI() override {}
    void AddPlayer(int, bool) override {}
    const std::vector<engine::GameObject*>& GetPlayers() override;
    engine::GameObject* GetPlayer(int id) override { return id == localSession ? localPlayerObject : nullptr; }
    void ClearPlayerAndMonster() override;
    void UseSkillItem(std::string_view) override {}
    void ProcessUseSkillItem(int, std::string_view, int) override {}
    void OpenFinishWindow(bool, int) override {}
    void IncreaseScore(int) override {}
    void SaveGetGold() override;
    void SetHightlightMonster(Monster*) override {}
    void LoadScreenEffect(std::string_view name) override;
    void PlayScreenEffect(std::string_view name) override;
    void StopScreenEffect(std::string_view name) override;
    engine::Transform* GetBestAngleTarget() override { return getBestTarget(true, false); }
    engine::Transform* GetBestTarget(bool isHeadOnly) override { return getBestTarget(false, isHeadOnly); }

    const engine::MessageTable* Messages() const override;

private:
    engine::Routine StopPlayUIAfter(float seconds);
    // A point or area hit on a monster.
    void HitMonster(DamageInfo& damageInfo, bool area);
    void BookKill(Monster* monster);
    engine::Transform* getBestTarget(bool isAngleOnly, bool isHeadOnly);

    std::vector<engine::GameObject*> players_;
    bool playerDown_ = false;  // the run has ended in a death this stage
};

}  // namespace game
