#include "game/hud/InGameUIBase.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "game/battle/InGameResultPopup.h"
#include "game/battle/PVEBattleManager.h"
#include "game/flow/Stage.h"
#include "game/units/Player.h"

namespace game {

bool InGameUIBase::IsEndless() { return Stage::nowStageGrade > 100; }

void InGameUIBase::SetPlayerInfo(CharacterWeapon* weapon, Player* player) {
    characterWeapon = weapon;
    playerUnit = player;
    if (infoPanel) {
        infoPanel->SetActive(true);
        if (engine::Transform* t = infoPanel->transform()->Find("StageGrade/TimeCount"))
            timeLabel = t->gameObject()->GetComponent<engine::UILabel>();
    }
}

void InGameUIBase::StartGame() {
    const DataTableStage::Row* row = Stage::nowStageRow;
    nowStageTime = IsEndless() || !row ? 0 : row->limit_time();
    prevTime = engine::Time::time;
    started = true;
    onDeadPlayer = false;
    if (uiButtonPanel) uiButtonPanel->SetActive(true);
    if (controlPanel) controlPanel->SetActive(true);
}

void InGameUIBase::BlockToPlayerAction() {
    onDeadPlayer = true;
    if (uiButtonPanel) uiButtonPanel->SetActive(false);
    if (controlPanel) controlPanel->SetActive(false);
}

void InGameUIBase::GameOver() {
    BlockToPlayerAction();
    gameObject()->SetActive(false);
    InGameResultPopup::Show(InGameResultPopup::Type::PlayerDead);
}

void InGameUIBase::Update() {
    const Player* player = playerUnit.Get();
    if (!started || onDeadPlayer || !player || player->isDead()) return;
    PVEBattleManager* bm = PVEBattleManager::instance();
    if (!bm || !bm->onPlaying) return;
    if (engine::Time::time - prevTime > 1.0f) {
        prevTime = engine::Time::time;
        ++BattleManager::totalPlayTime;
        Tick();
    }
}

void InGameUIBase::Tick() {
    // The label keeps its capacity, so the once-a-second text does not reach the heap.
    if (IsEndless()) {
        timeText.clear();
        fmt::format_to(std::back_inserter(timeText), "{:02}:{:02}", nowStageTime / 60, nowStageTime % 60);
        if (timeLabel) timeLabel->SetText(timeText);
        ++nowStageTime;
        return;
    }
    if (nowStageTime < 0) return;
    timeText.clear();
    fmt::format_to(std::back_inserter(timeText), "00:{:02}", nowStageTime);
    if (timeLabel) timeLabel->SetText(timeText);
    if (nowStageTime == 5) {
        if (timeCountTween) timeCountTween->PlayForward();
    } else if (nowStageTime == 0) {
        if (PVEBattleManager* bm = PVEBattleManager::instance()) bm->EndStage();
    }
    --nowStageTime;
}

}  // namespace game
