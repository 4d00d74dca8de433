/*
 * Ends a run on screen: Show instantiates the template and sends it Setup, which fills in the
 * statistics, pays the reward, may ask for a rating and then picks the widgets for the way the run
 * ended. The figures come from static counters of the battle managers and from the run state, so
 * they can be read without a manager. The buttons arrive as messages, and those that leave the run
 * go through EndThisPlay, which saves the gold and clears the field once, however many of them are
 * pressed.
 */
#include "game/battle/InGameResultPopup.h"

#include <cmath>
#include <string>

#include "engine/ui/UINavigation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "game/battle/BattleManager.h"
#include "game/battle/EndlessBattleManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/common/SceneSoundManager.h"
#include "game/common/StageListPopup.h"
#include "game/common/RunState.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/LinkSettings.h"
#include "game/platform/ShareImageCanvas.h"
#include "game/popups/PopupManager.h"

namespace game {

namespace {
int shownCountValue = 0;
}  // namespace
int& InGameResultPopup::shownCount = shownCountValue;

namespace {
// Widgets may be missing from the template, so a null one is passed over here rather than at each
// call.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void SetText(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Puts a screen on the popup layer at its origin, over the HUD (under a box still asking). It
// stays off the back-key stack: the result is left only by its buttons.
void PlaceOnPopupLayer(engine::GameObject* go) {
    if (PopupManager* popups = PopupManager::instance) popups->PlaceScreen(go);
}
}  // namespace

InGameResultPopup* InGameResultPopup::Show(Type t) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/InGameResultPopup");
    // A caller gets null here and has to find another way out of the run, since no popup was made.
    if (!prefab) return nullptr;
    engine::GameObject* go = prefab->Instantiate();
    // Goes through the table in Messages, which is why Setup takes an int and not a Type.
    go->SendRequiredMessage("Setup", int(t));
    return go->GetComponent<InGameResultPopup>();
}

void InGameResultPopup::Setup(int t) {
    type = static_cast<Type>(t);
    isSetup = true;
    ++shownCount;
    // Drops whatever the back key would have run with no popup open, so it cannot act behind the
    // result.
    if (PopupManager* popups = PopupManager::instance) popups->onBackEmpty = nullptr;
    PlaceOnPopupLayer(gameObject());
    battleManager = PVEBattleManager::instance();
    // Pays the reward as well as showing it: a second Setup would pay again.
    SetResultData(type);
    DisplayRatePopup();
    ShowType();
}

void InGameResultPopup::ShowType() {
    // Grades above 100 are the endless mode; the same test picks the score and the reward formula
    // below.
    const bool endless = RunState::Current().nowStageGrade > 100;
    // Each case sets only the widgets it names; the others keep the state the template or an
    // earlier call gave them. CloseStageSelect counts on this being repeatable.
    switch (type) {
        case Type::AllStageClear:
            SetActive(nextButton, true);
            SetActive(allStageClearLabel, true);
            SetActive(normalBackground, true);
            SetActive(diedLabel, false);
            SetActive(diedBackground, false);
            SetActive(selectStageButton, false);
            break;
        case Type::PortalOut:
            SetActive(portalOutClearLabel, true);
            SetActive(normalBackground, true);
            SetActive(selectStageButton, true);
            SetActive(diedLabel, false);
            SetActive(diedBackground, false);
            break;
        case Type::PlayerDead:
            SetActive(diedLabel, true);
            // An endless run has no stage to choose, so it offers sharing in place of the stage
            // list.
            SetActive(selectStageButton, !endless);
            SetActive(tweetButton, endless);
            SetActive(portalOutClearLabel, false);
            SetActive(allStageClearLabel, false);
            SetActive(diedBackground, false);
            SetActive(EndFade, false);
            break;
    }
    // The way on for keys and gamepads: the credits after the last stage, else the stage list,
    // else another try.
    for (engine::GameObject* way : {nextButton, selectStageButton, retryButton})
        if (way && way->activeSelf()) {
            // The first active one wins, so the order of the list is the order of preference. A
            // missing button is skipped.
            engine::UINavigation::Prefer(way);
            break;
        }
}

void InGameResultPopup::SetResultData(Type t) {
    SetText(labelTotalGetGold, engine::TextFormat::Number(BattleManager::totalGetGold, "n0"));
    SetText(labelTotalGetVornStone, std::to_string(BattleManager::totalGetVornStone));
    const bool endless = RunState::Current().nowStageGrade > 100;
    // Kills and endless score share one place on the screen, so exactly one of the two is turned
    // on.
    SetActive(monsterCount, !endless);
    SetActive(monsterEpoint, endless);
    if (endless)
        SetText(labelKillMonsterEpoint, std::to_string(EndlessBattleManager::endlessModeScore));
    else
        SetText(labelKillMonsterCount, std::to_string(BattleManager::killMonsterCountInTime));
    SetText(labelHeadshotCount, std::to_string(BattleManager::headshotCount));
    SetText(labelKickshotCount, std::to_string(BattleManager::kickshotCount));
    SetText(labelTotalPlayTime, PlayTimeText(BattleManager::totalPlayTime));

    additionalReward = AdditionalReward(t, BattleManager::killMonsterCountInTime, BattleManager::headshotCount,
                                        BattleManager::kickshotCount, BattleManager::totalPlayTime,
                                        RunState::Current().nowStageGrade, EndlessBattleManager::endlessModeScore);
    SetText(labelAdditionalReward, std::to_string(additionalReward));
    UserInfo& user = UserInfo::instance();
    // Added to the stored balance at once, not when a button is pressed, so the reward does not
    // depend on how the player leaves.
    user.SetVornStone(user.VornStone() + additionalReward);
}

// A dead endless player with H = 3, S = 2, T = 100 and E = 200 gets 3 + 1 + 6 + 2.2 = 12.2, paid
// as 12. K plays no part there, and E none in the formula for stages.
int InGameResultPopup::AdditionalReward(Type t, int K, int H, int S, int T, int G, int E) {
    // Halves round to even, as the reward always has.
    if (t == Type::PlayerDead && G > 100)
        // NOLINTNEXTLINE(bugprone-integer-division): whole steps of 15 s
        return int(std::nearbyint(H + S * 0.5 + T / 15 + E / 100.0 * 1.1));
    // NOLINTNEXTLINE(bugprone-integer-division): whole steps of 15 s and of 10 stages
    const double base = (K / 100.0 + H + S * 0.5 + T / 15 + 1) * ((G + 10) / 10) * 0.1;
    // With K = 50, H = 4, S = 2, T = 100 and G = 25 the sum is 0.5 + 4 + 1 + 6 + 1 = 12.5. Grade
    // 25 gives the factor 35 / 10 = 3, so base is 3.75 and pays 4; a dead player gets 1.875, paid
    // as 2.
    return int(std::nearbyint(t == Type::PlayerDead ? base * 0.5 : base));
}

std::string InGameResultPopup::PlayTimeText(int seconds) {
    // 3725 seconds give 01:02:05. Hours are not wrapped at 24.
    return engine::TextFormat::Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void InGameResultPopup::DisplayRatePopup() {
    const int next = engine::PlayerPrefs::GetInt(PrefsKey::DisplayRatePopup, PrefsKey::Default::DisplayRatePopup);
    // The stored number is the stage from which to ask next; kNeverRate ends the asking for good.
    if (next == kNeverRate) return;
    const int stage = SecurityPlayerPrefs::GetInt(PrefsKey::LastOpenStage, 0);
    if (stage < next) return;
    // Moves the threshold up to the next step: stage 20 stores 30, stage 31 stores 50, and
    // anything past 50 stores kNeverRate. It is saved before the box opens, so closing the game
    // with the question unanswered does not lose it.
    engine::PlayerPrefs::SetInt(PrefsKey::DisplayRatePopup, stage <= 15   ? 15
                                                            : stage <= 30 ? 30
                                                            : stage <= 50 ? 50
                                                                          : kNeverRate);
    engine::PlayerPrefs::Save();
    PopupManager* popups = PopupManager::instance;
    if (!popups) return;
    // Only a confirmed box runs this and stops later requests; otherwise the threshold stored
    // above stands.
    popups->ShowMessageBoxConfirm("", engine::Localization::Get("Msg_StoreRate"), [] {
        engine::PlayerPrefs::SetInt(PrefsKey::DisplayRatePopup, kNeverRate);
        engine::PlayerPrefs::Save();
        LinkSettings::Open(LinkSettings::instance().StorePageUrl());
    });
}

void InGameResultPopup::EndThisPlay() {
    PVEBattleManager* bm = battleManager.Get();
    if (!bm || bm->IsDestroyPending()) return;  // the run was ended by an earlier button
    // The gold is saved while the manager and its run are still there, before the field is
    // cleared.
    bm->SaveGetGold();
    bm->ClearPlayerAndMonster();
    // Marks the run as ended, so StageSelect followed by Retry or GoMainMenu saves and clears
    // nothing twice.
    battleManager = nullptr;
}

void InGameResultPopup::Retry() {
    EndThisPlay();
    TorvaneSceneManager::LoadSceneAsync("Main");
}

void InGameResultPopup::StageSelect() {
    EndThisPlay();
    // Made once and kept: later presses show the same list again.
    if (!stageList) {
        auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup SelectStageInStage");
        // The run has ended by now, but the popup stays as it was and its other buttons still
        // work.
        if (!prefab) return;
        stageList = prefab->Instantiate();
        if (auto* list = stageList->GetComponentInChildren<StageListPopup>(true))
            list->onClose = [self = engine::Ref<InGameResultPopup>(this)] {
                // The list may outlive the popup, so the callback holds a Ref and does nothing
                // once the popup is gone.
                if (self) self->CloseStageSelect();
            };
    }
    SetActive(diedLabel, false);
    SetActive(portalOutClearLabel, false);
    SetActive(allStageClearLabel, false);
    SetActive(diedBackground, false);
    SetActive(selectBackground, true);
    // Closing the list turns its own object off; showing it again turns it back on.
    if (auto* list = stageList->GetComponentInChildren<StageListPopup>(true)) list->gameObject()->SetActive(true);
    stageList->SetActive(true);
    PlaceOnPopupLayer(stageList.Get());
}

void InGameResultPopup::CloseStageSelect() {
    // The list's cover would otherwise stay over the popup and take every touch.
    if (stageList) stageList->SetActive(false);
    SetActive(selectBackground, false);
    // Brings back the headings that StageSelect hid, and chooses the preferred button again.
    ShowType();
}

void InGameResultPopup::GoMainMenu() {
    EndThisPlay();
    TorvaneSceneManager::LoadSceneAsync("MainMenu");
}

void InGameResultPopup::GoEnding() {
    // The fade goes up first and covers the screen while the run is cleared and the next scene
    // loads.
    SetActive(EndFade, true);
    SceneSoundManager::DestroyMenuMusic();
    EndThisPlay();
    TorvaneSceneManager::LoadSceneAsync("Ending");
}

void InGameResultPopup::Tweet() {
    const int t = BattleManager::totalPlayTime;
    // The translated text takes four values in this order: score, hours, minutes, seconds. A
    // translation has to number its placeholders to match.
    ShareImageCanvas::ShareScreenshot(engine::TextFormat::Format(engine::Localization::Get("Msg_Twitter"),
                                                                 EndlessBattleManager::endlessModeScore, t / 3600,
                                                                 t / 60 % 60, t % 60));
}

const engine::MessageTable* InGameResultPopup::Messages() const {
    // Built at the first call and shared by all popups. The names are what senders use, so
    // renaming a method must leave its string alone.
    static const auto table = engine::MessageTable::Of<InGameResultPopup>({
        {"Setup", &InGameResultPopup::Setup},
        {"Retry", &InGameResultPopup::Retry},
        {"StageSelect", &InGameResultPopup::StageSelect},
        {"GoMainMenu", &InGameResultPopup::GoMainMenu},
        {"GoEnding", &InGameResultPopup::GoEnding},
        {"Tweet", &InGameResultPopup::Tweet},
    });
    return &table;
}

}  // namespace game
