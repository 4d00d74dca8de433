/*
 * Carries a single-player stage from its start splash to its exits, and leaves the run either to
 * the next stage or to the main menu. Setup takes the scene's references and hooks the end of the
 * splash to ActiveMonsterManager, which starts the spawner; EndStage later opens the exits, and
 * PrepareNextStage pays the reward and moves the run on. The stage number lives in RunState and
 * picks the messages, the exits, the reward and the saved progress. The gold and kill totals
 * outlast a stage, while StartPlay clears the flags of the stage before. HUD and splash belong to
 * the scene, so they are checked before use.
 */
#include "game/battle/PVEBattleManager.h"

#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/PauseStack.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Localization.h"
#include "game/battle/BattleManagerInfo.h"
#include "game/battle/MonsterManager.h"
#include "game/common/SlowMotion.h"
#include "game/common/ControlState.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableExp.h"
#include "game/data/DataTableLevel.h"
#include "game/common/SplashControl.h"
#include "game/common/RunState.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/battle/BattleHud.h"
#include "game/popups/LuckyBoxDraw.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxGet.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"

namespace game {

namespace {

// The scene references come in here as plain pointers; one that is empty is skipped, so a stage
// may lack a door or a trap.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// With nothing saved yet, stage 1 counts as the last open one, so the first value
// SaveLastOpenStage will write is 2 or more.
int StoredLastOpenStage() { return SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 1); }

}  // namespace

void PVEBattleManager::Setup(BattleManagerInfo& info) {
    inGameUIBase = info.inGameUIBase;
    splash = info.splash;
    portal = info.portal;
    portalOut = info.portalOut;
    portalEnd = info.portalEnd;
    doorClose1 = info.doorClose1;
    doorClose2 = info.doorClose2;
    lavaTrap = info.lavaTrap;
    fadeEnd = info.fadeEnd;
    deadZone = info.deadZone;
    deadZoneCOL = info.deadZoneCOL;
    // Spawning waits for the splash to call this back. The callback holds a bare `this`, so it
    // must not run once the manager has been destroyed.
    if (SplashControl* s = splash.Get()) s->endStartSplash = [this] { ActiveMonsterManager(); };
}

// Clears the totals of a whole run, not the flags of a stage. Calling it between stages would lose
// the gold collected so far.
void PVEBattleManager::Reset() {
    totalGetGold = 0;
    totalGetVornStone = 0;
    killMonsterCount = 0;
    killMonsterCountInTime = 0;
    headshotCount = 0;
    kickshotCount = 0;
    totalPlayTime = 0;
}

// Run this for each stage before the splash ends. The totals are not cleared but pushed to the
// HUD, which would otherwise not show what earlier stages brought in.
void PVEBattleManager::StartPlay(MonsterManager* manager) {
    monsterManager = manager;
    byMonster = false;
    activePortal = false;
    if (BattleHud* hud = inGameUIBase.Get()) {
        hud->RefreshNowGold(totalGetGold);
        hud->RefreshNowVornStone(totalGetVornStone);
    }
    // Play stays off until ActiveMonsterManager turns it on at the end of the splash.
    onPlaying = false;
    invincibleMode = false;
    // Without this, StopPlay would return early on a death in the new stage.
    playerDown_ = false;
}

// The bounds are tested in rising order, so the first one that holds decides. Grade 28 fails `<=
// 25`, passes `<= 30` and gets the fixed "Msg_FallAttention"; grades 13 to 25 and those above 30
// draw their key at random, so two calls for one grade may differ.
std::string PVEBattleManager::StartMessageKey(int grade) {
    if (grade <= 3) return "StartText0";
    if (grade <= 6) return "StartText1";
    if (grade <= 9) return "StartText2";
    if (grade <= 12) return "StartText3";
    if (grade <= 25) return fmt::format("StartText{}", engine::Random::Range(3, 7));
    if (grade <= 30) return "Msg_FallAttention";
    if (grade <= 100) return fmt::format("StartText{}", engine::Random::Range(5, 10));
    return fmt::format("StartText{}", engine::Random::Range(9, 11));
}

// The last step begins at grade 100, the same limit at which EndStage switches to the end portal;
// change both together.
const char* PVEBattleManager::OpenPortalMessageKey(int grade) {
    if (grade <= 5) return "Msg_OpenPortalFirst";
    if (grade <= 9) return "Msg_OpenPortal2nd";
    if (grade <= 99) return "Msg_OpenPortal";
    return "Msg_Torvane";
}

void PVEBattleManager::ActiveMonsterManager() {
    onPlaying = true;
    if (BattleHud* hud = inGameUIBase.Get()) hud->StartGame();
    if (monsterManager) monsterManager->StartSpawn();
    if (SplashControl* s = splash.Get()) s->StartExplain(StartMessageKey(RunState::Current().nowStageGrade));
}

// Can also be called by name through the table in Messages. Play is switched off here, while the
// exits, the lava trap and the dead zone are switched on around the player.
void PVEBattleManager::EndStage() {
    activePortal = true;
    SetActive(doorClose1, false);
    SetActive(doorClose2, false);
    SetActive(fadeEnd, true);
    onPlaying = false;

    const int grade = RunState::Current().nowStageGrade;
    // Grade 99 still gets the ordinary pair of portals; from 100 on only the end portal is
    // activated.
    if (grade < 100) {
        SetActive(portal, true);
        SetActive(portalOut, true);
    } else {
        SetActive(portalEnd, true);
    }
    SetActive(lavaTrap, true);
    // Set either way, so up to grade 5 the dead zone is explicitly turned off.
    SetActive(deadZone, grade > 5);
    if (SplashControl* s = splash.Get()) s->StartExplain(OpenPortalMessageKey(grade));
}

void PVEBattleManager::BlockToPlayerAction() {
    if (BattleHud* hud = inGameUIBase.Get()) hud->BlockToPlayerAction();
}

void PVEBattleManager::OpenEndlessMode() {
    SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, DataTableStage::kEndlessGrade);
    SecurityPlayerPrefs::Save();
}

void PVEBattleManager::ResetTimeScale() {
    // The full-box offer's pause is already let go by its answer; after the exit portal the
    // result popup is up, so the run stays here.
    if (isPortalOut) return;
    // The reward and the raised grade are booked before the load is requested.
    PrepareNextStage();
    TorvaneSceneManager::LoadSceneAsync("Main");
}

// Stops the spawner and the player by deactivating their objects, which keeps both for the next
// stage, then books the cleared stage and refills the health.
void PVEBattleManager::PrepareNextStage() {
    if (monsterManager) monsterManager->gameObject()->SetActive(false);
    if (localPlayerObject) localPlayerObject->SetActive(false);
    SetClearNowStage(true);
    UserInfo& user = UserInfo::instance();
    user.nowHP = user.nowMaxHP;
}

void PVEBattleManager::SetClearNowStage(bool toNextStage) {
    // Read before the grade is raised below, so the reward is that of the stage just cleared.
    // Clearing grade 7 pays the `exp` of level row "7" as gold; a missing row pays nothing.
    const std::string level = std::to_string(RunState::Current().nowStageGrade);
    if (auto* row = DataTable::GetTable<DataTableLevel>()->GetRow<DataTableLevel::Row>("level", level))
        totalGetGold += row->exp();
    if (toNextStage) {
        RunState::Current().nowStageGrade += 1;
        SaveLastOpenStage(RunState::Current().nowStageGrade);
    } else {
        // The run stays on its grade, yet the following stage is still unlocked: at grade 7 both
        // branches offer 8 for saving, but only the other one makes 8 current.
        SaveLastOpenStage(RunState::Current().nowStageGrade + 1);
    }
}

// Progress only moves up. With 12 stored, clearing stage 3 offers 4 and writes nothing; an equal
// value is not written again either.
void PVEBattleManager::SaveLastOpenStage(int nextStageGrade) {
    if (StoredLastOpenStage() < nextStageGrade) {
        SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, nextStageGrade);
        SecurityPlayerPrefs::Save();
    }
}

void PVEBattleManager::StopPlay() {
    // A fall into the dead zone may follow a monster's killing blow: the run ends once.
    if (playerDown_) return;
    // Set before the broadcast, so a call that comes back here while "OnDie" is handled returns at
    // once.
    playerDown_ = true;
    if (localPlayerObject) localPlayerObject->BroadcastMessage("OnDie");
    onPlaying = false;
    if (BattleHud* hud = inGameUIBase.Get()) hud->GameOver();
    CheckFirstPlay(false);
}

void PVEBattleManager::ReturnToMainMenu() {
    SaveLastOpenStage(RunState::Current().nowStageGrade);
    CheckFirstPlay(true);
    onPlaying = false;
    SaveGetGold();
    engine::PauseStack::ReleaseAll();
    SaveStoredOptions();
    TorvaneSceneManager::LoadSceneAsync("MainMenu");
    // Has to come last: it destroys this manager's own object and clears the pointers that the
    // steps above may still need.
    ClearPlayerAndMonster();
}

// Reports how a run ended. Leaving through the menu takes precedence over `byMonster`, so a quit
// is logged as "IsOption" whatever hit the player before.
void PVEBattleManager::CheckFirstPlay(bool isOption) {
    const char* reason = isOption ? "IsOption" : byMonster ? "ByMonster" : "DeadZone";
    const int grade = RunState::Current().nowStageGrade;
    if (SecurityPlayerPrefs::GetInt(PrefsKey::FirstPlay, 0) == 0) {
        engine::Analytics::LogEvent("NewUser", "LastStage", std::to_string(grade), reason, 0);
        SecurityPlayerPrefs::SetInt(PrefsKey::FirstPlay, 1);
        // The first run is logged as "NewUser" alone and does not count among the "User" events.
        return;
    }
    const int b = (grade / 5) * 5;
    engine::Analytics::LogEvent("User", grade > 100 ? "StageEndState_Endless" : "StageEndState",
                                fmt::format("{}~{}", b + 1, b + 5), reason, 0);
}

void PVEBattleManager::Jump() {
    if (localPlayer) localPlayer->Jump();
}

void PVEBattleManager::JumpWithoutPhyX() {
    if (localPlayer) localPlayer->JumpWithoutPhyX(false);
}

void PVEBattleManager::ShowItemFX(std::string_view itemType, int value) {
    if (BattleHud* hud = inGameUIBase.Get()) hud->ShowItemFX(itemType, value);
}

void PVEBattleManager::PlayStimPackFX(bool state) {
    BattleHud* hud = inGameUIBase.Get();
    if (!hud) return;
    if (state) {
        hud->ShowUnknownPowerEffect();
        hud->PlayScreenEffect("StimScreenPlayer");
    } else {
        hud->StopScreenEffect("StimScreenPlayer");
    }
}

// The block's area is ignored; each one gets the same reaction.
void PVEBattleManager::StartScreenEffectOfSelectableBlock(int) {
    if (localPlayerObject) localPlayerObject->BroadcastMessage("CancelInputs");
    StartRoutine(StopPlayUIAfter(0.5f));
}

// StopPlayUI is virtual and empty in this class, so the delayed call has an effect only where a
// subclass overrides it.
engine::Routine PVEBattleManager::StopPlayUIAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    StopPlayUI();
}

const engine::MessageTable* PVEBattleManager::Messages() const {
    // Built on the first call and shared by all instances. Senders use these strings, so renaming
    // a method must leave them as they are.
    static const auto table = engine::MessageTable::Of<PVEBattleManager>({
        {"GetLuckyBox", &PVEBattleManager::GetLuckyBox},
        {"EndStage", &PVEBattleManager::EndStage},
    });
    return &table;
}
}  // namespace game
