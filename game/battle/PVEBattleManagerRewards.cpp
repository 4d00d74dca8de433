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

// What a stage pays: its Gold and VornStone, the bonus items, and the lucky box at its end.

namespace game {

namespace {

int StoredLastOpenStage() { return SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 1); }

// A localised text with its "{0}" filled; translators' texts are not trusted as format strings.
std::string WithCount(std::string text, int count) {
    const std::string value = std::to_string(count);
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

}  // namespace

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
        UIMessageBoxGet* box =
            popups ? popups->ShowMessageBoxGet("", WithCount(engine::Localization::Get("PopupMSG22"), 1),
                                               UIMessageBoxGet::eGetType::LuckyBox, 1, answered(nullptr))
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
    UIMessageBoxConfirm* offer = popups ? popups->ShowMessageBoxConfirm(
                                              "", engine::Localization::Get("PopupMSG01"),
                                              [self, pause, failed = answered(pause)] {
                                                  VideoAd::instance().Setup(
                                                      VideoAd::eType::OpenLuckyBox,
                                                      [self, pause] {
                                                          pause->Release();
                                                          if (PVEBattleManager* manager = self.Get())
                                                              manager->EndOpenLuckyBoxByAd();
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

void PVEBattleManager::SaveGetGold() {
    SecurityPlayerPrefs::Batch winnings;  // the run's Gold and VornStone, in one save
    UserInfo& user = UserInfo::instance();
    user.SaveGoldToLocal(SecurityPlayerPrefs::GetLong(PrefsKey::EXP, 0) + totalGetGold);
    user.SaveVornStoneToLocal(SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0) + totalGetVornStone);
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

}  // namespace game
