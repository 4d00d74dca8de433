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

void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

int StoredLastOpenStage() { return SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 1); }

// A localised text with its "{0}" filled; translators' texts are not trusted as format strings.
std::string WithCount(std::string text, int count) {
    const std::string value = std::to_string(count);
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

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
    if (SplashControl* s = splash.Get()) s->endStartSplash = [this] { ActiveMonsterManager(); };
}

void PVEBattleManager::Reset() {
    totalGetGold = 0;
    totalGetVornStone = 0;
    killMonsterCount = 0;
    killMonsterCountInTime = 0;
    headshotCount = 0;
    kickshotCount = 0;
    totalPlayTime = 0;
}

void PVEBattleManager::StartPlay(MonsterManager* manager) {
    monsterManager = manager;
    byMonster = false;
    activePortal = false;
    if (BattleHud* hud = inGameUIBase.Get()) {
        hud->RefreshNowGold(totalGetGold);
        hud->RefreshNowVornStone(totalGetVornStone);
    }
    onPlaying = false;
    invincibleMode = false;
    playerDown_ = false;
}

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

void PVEBattleManager::EndStage() {
    activePortal = true;
    SetActive(doorClose1, false);
    SetActive(doorClose2, false);
    SetActive(fadeEnd, true);
    onPlaying = false;

    const int grade = RunState::Current().nowStageGrade;
    if (grade < 100) {
        SetActive(portal, true);
        SetActive(portalOut, true);
    } else {
        SetActive(portalEnd, true);
    }
    SetActive(lavaTrap, true);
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

void PVEBattleManager::GetLuckyBox(bool portalOutEnd) {
    isPortalOut = portalOutEnd;
    const int grade = RunState::Current().nowStageGrade;
    if (grade % 10 != 0 || StoredLastOpenStage() != grade) {
        ResetTimeScale();
        return;
    }
    PopupManager* popups = PopupManager::instance;
    UserInfo& user = UserInfo::instance();
    // The answers may come after the run has ended (the result popup shares the screen with
    // them after the exit portal): they reach this manager only while it lives. The offer's
    // pause belongs to its answers: any of them lets time run again, and so does the offer
    // going away unanswered (its callbacks, and the pause with them, are dropped).
    const engine::Ref<PVEBattleManager> self(this);
    auto answered = [self](std::shared_ptr<engine::PauseToken> pause) {
        return [self, pause = std::move(pause)] {
            if (pause) pause->Release();
            if (PVEBattleManager* manager = self.Get()) manager->ResetTimeScale();
        };
    };
    if (user.LuckyBox() < UserInfo::LUCKYBOX_MAX) {
        // Granted before the box is acknowledged: closing the game on the box keeps it. A scene
        // without its popups must not strand the run, so the stage then moves on at once.
        UIMessageBoxGet* box = popups ? popups->ShowMessageBoxGet("", WithCount(engine::Localization::Get("PopupMSG22"), 1),
                                                                  UIMessageBoxGet::eGetType::LuckyBox, 1,
                                                                  answered(nullptr))
                                      : nullptr;
        // The box and the first clear it rewards (the next stage opened, as either exit opens it)
        // reach the disk in one save: a game closed on the box neither loses it nor earns it twice.
        SecurityPlayerPrefs::Batch grant;
        user.SaveLuckyBoxToLocal(user.LuckyBox() + 1);
        SaveLastOpenStage(grade + 1);
        if (!box) ResetTimeScale();
        return;
    }
    // Boxes full: the game waits while the player chooses to open one by video.
    auto pause = std::make_shared<engine::PauseToken>(engine::PauseStack::Request("lucky box offer"));
    UIMessageBoxConfirm* offer =
        popups ? popups->ShowMessageBoxConfirm(
                     "", engine::Localization::Get("PopupMSG01"),
                     [self, pause, failed = answered(pause)] {
                         VideoAd::instance().Setup(
                             VideoAd::eType::OpenLuckyBox,
                             [self, pause] {
                                 pause->Release();
                                 if (PVEBattleManager* manager = self.Get()) manager->EndOpenLuckyBoxByAd();
                             },
                             failed);
                     },
                     answered(pause))
               : nullptr;
    if (!offer) {
        pause->Release();
        ResetTimeScale();
    }
}

void PVEBattleManager::EndOpenLuckyBoxByAd() {
    // The box is opened at once; the run goes on once its prize is acknowledged. The prize and
    // the first clear it rewards reach the disk in one save (the video's own).
    SecurityPlayerPrefs::Batch grant;
    SaveLastOpenStage(RunState::Current().nowStageGrade + 1);
    LuckyBoxDraw::EndViewAd([self = engine::Ref<PVEBattleManager>(this)] {
        if (PVEBattleManager* manager = self.Get()) manager->ResetTimeScale();
    });
}

void PVEBattleManager::ResetTimeScale() {
    // The full-box offer's pause is already let go by its answer; after the exit portal the
    // result popup is up, so the run stays here.
    if (isPortalOut) return;
    PrepareNextStage();
    TorvaneSceneManager::LoadSceneAsync("Main");
}

void PVEBattleManager::PrepareNextStage() {
    if (monsterManager) monsterManager->gameObject()->SetActive(false);
    if (localPlayerObject) localPlayerObject->SetActive(false);
    SetClearNowStage(true);
    UserInfo& user = UserInfo::instance();
    user.nowHP = user.nowMaxHP;
}

void PVEBattleManager::SetClearNowStage(bool toNextStage) {
    const std::string level = std::to_string(RunState::Current().nowStageGrade);
    if (auto* row = DataTable::GetTable<DataTableLevel>()->GetRow<DataTableLevel::Row>("level", level))
        totalGetGold += row->exp();
    if (toNextStage) {
        RunState::Current().nowStageGrade += 1;
        SaveLastOpenStage(RunState::Current().nowStageGrade);
    } else {
        SaveLastOpenStage(RunState::Current().nowStageGrade + 1);
    }
}

void PVEBattleManager::SaveLastOpenStage(int nextStageGrade) {
    if (StoredLastOpenStage() < nextStageGrade) {
        SecurityPlayerPrefs::SetInt(PrefsKey::LastOpenStage, nextStageGrade);
        SecurityPlayerPrefs::Save();
    }
}

void PVEBattleManager::SaveGetGold() {
    SecurityPlayerPrefs::Batch winnings;  // the run's Gold and VornStone, in one save
    UserInfo& user = UserInfo::instance();
    user.SaveGoldToLocal(SecurityPlayerPrefs::GetLong(PrefsKey::EXP, 0) + totalGetGold);
    user.SaveVornStoneToLocal(SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0) + totalGetVornStone);
}

void PVEBattleManager::StopPlay() {
    // A fall into the dead zone may follow a monster's killing blow: the run ends once.
    if (playerDown_) return;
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
    ClearPlayerAndMonster();
}

void PVEBattleManager::GetBonus() {
    totalGetVornStone += 1;
    if (BattleHud* hud = inGameUIBase.Get()) hud->RefreshNowVornStone(totalGetVornStone);
}

int PVEBattleManager::GetGoldByItem() {
    const int grade = std::min(RunState::Current().nowStageGrade, DataTableStage::kEndlessGrade);
    auto* row = DataTable::GetTable<DataTableExp>()->GetRow<DataTableExp::Row>("grade", std::to_string(grade));
    if (!row) return 0;
    totalGetGold += row->exp();
    if (BattleHud* hud = inGameUIBase.Get()) hud->RefreshNowGold(totalGetGold);
    return row->exp();
}

void PVEBattleManager::CheckFirstPlay(bool isOption) {
    const char* reason = isOption ? "IsOption" : byMonster ? "ByMonster" : "DeadZone";
    const int grade = RunState::Current().nowStageGrade;
    if (SecurityPlayerPrefs::GetInt(PrefsKey::FirstPlay, 0) == 0) {
        engine::Analytics::LogEvent("NewUser", "LastStage", std::to_string(grade), reason, 0);
        SecurityPlayerPrefs::SetInt(PrefsKey::FirstPlay, 1);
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

void PVEBattleManager::StartScreenEffectOfSelectableBlock(int) {
    if (localPlayerObject) localPlayerObject->BroadcastMessage("CancelInputs");
    StartRoutine(StopPlayUIAfter(0.5f));
}

engine::Routine PVEBattleManager::StopPlayUIAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    StopPlayUI();
}

void PVEBattleManager::SetLocalPlayer(engine::GameObject* go) {
    localPlayerObject = go;
    localGameUnit = go ? go->GetComponent<GameUnit>() : nullptr;
    localPlayer = dynamic_cast<Player*>(localGameUnit);
    engine::Transform* import = go ? go->transform()->Find("Import") : nullptr;
    throwTarget = import;
    if (BattleHud* hud = inGameUIBase.Get()) hud->SetGameUnit(localGameUnit);
}

void PVEBattleManager::SetDamage(DamageInfo& info) {
    if (info.hitUnitId == localSession) SetDamageToPlayer(info.atkUnitId, info.hitUnitId, info.damage);
    else SetDamageToMonster(info);
}

void PVEBattleManager::SetDamage(DamageInfo& info, float range) {
    info.damage = static_cast<int>(float(info.damage) * range);
    if (info.hitUnitId == localSession) SetDamageToPlayer(info.atkUnitId, info.hitUnitId, info.damage);
    else SetDamageToRangeMonster(info);
}

float PVEBattleManager::PushBackDistance(std::string_view attackerName) {
    if (attackerName == "Soldier") return 1.0f;
    if (attackerName == "Wolf") return 0.5f;
    if (attackerName == "Wolfman") return 1.5f;
    if (attackerName == "MinoOld" || attackerName == "MinoOldFar") return 2.0f;
    return 0.0f;
}

void PVEBattleManager::SetDamageToPlayer(int attackPlayer, int, int damage) {
    GameUnit* unit = localGameUnit;
    if (!unit || unit->isDead()) return;
    // Every hit on the player counts as a head hit.
    unit->SetRemoteDamage("", damage, GameUnit::eDamageArea::HEAD);
    if (RunState::Current().nowStageGrade > 0) {
        if (localPlayer) localPlayer->SetDamage();
        PlayScreenEffect("DamageScreenPlayer");
    }
    if (unit->health() <= 0) {
        SlowMotion::instance()->Play(SLOWMOTION_PLAYER_DEATH);
        byMonster = true;
        StopPlay();
        return;
    }
    if (!localPlayer) return;
    for (GameUnit* other : GameUnit::gameUnits) {
        if (other->unitId != attackPlayer || other == unit) continue;
        if (auto* monster = dynamic_cast<Monster*>(other))
            localPlayer->SetThrustState(PushBackDistance(monster->GetName()), monster->transform()->position());
        return;
    }
}

void PVEBattleManager::SetupPlayersReady() {
    engine::Shader::SetGlobalTexture("_CubeMap",
                                     engine::Resources::Load<engine::Texture>("Model/Level/Skybox/Sky_Texture/sun12"));
}

const std::vector<engine::GameObject*>& PVEBattleManager::GetPlayers() {
    players_.clear();
    if (localPlayerObject) players_.push_back(localPlayerObject);
    return players_;
}

void PVEBattleManager::ClearPlayerAndMonster() {
    if (monsterManager) engine::Object::Destroy(monsterManager->gameObject());
    if (localPlayerObject) engine::Object::Destroy(localPlayerObject);
    engine::Object::Destroy(gameObject());
    monsterManager = nullptr;
    localPlayerObject = nullptr;
    localPlayer = nullptr;
    localGameUnit = nullptr;
    ClearInstance();
}

void PVEBattleManager::LoadScreenEffect(std::string_view name) {
    if (BattleHud* hud = inGameUIBase.Get()) hud->LoadScreenEffect(name);
}

void PVEBattleManager::PlayScreenEffect(std::string_view name) {
    if (BattleHud* hud = inGameUIBase.Get()) hud->PlayScreenEffect(name);
}

void PVEBattleManager::StopScreenEffect(std::string_view name) {
    if (BattleHud* hud = inGameUIBase.Get()) hud->StopScreenEffect(name);
}

const engine::MessageTable* PVEBattleManager::Messages() const {
    static const auto table = engine::MessageTable::Of<PVEBattleManager>({
        {"GetLuckyBox", &PVEBattleManager::GetLuckyBox},
        {"EndStage", &PVEBattleManager::EndStage},
    });
    return &table;
}

}  // namespace game
