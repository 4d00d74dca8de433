/*
 * Holds the lab's three balances and routes each change through a setter that updates the field,
 * the label and the stored value together. RefreshContents and the video callbacks read the
 * current balances and pass them through the same setters. Callbacks that can outlive the lab hold
 * an engine::Ref and test it before use.
 */
#include "game/persistence/SaveLabData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/ui/UILabel.h"
#include "game/flow/TorvaneSceneManager.h"
#include "game/persistence/LabLabelFormat.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"

namespace game {

namespace {
void Show(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

// Takes the new total, not a difference: adding 50 to a balance of 100 means passing 150.
void SaveLabData::SetNowExp(int64_t value) {
    _nowExp = value;
    Show(nowExpLabel, LabLabelFormat::Gold(value));
    UserInfo::instance().SaveGoldToLocal(value);
}

void SaveLabData::SetNowVornStone(int value) {
    _nowVornStone = value;
    Show(nowVornStoneLabel, LabLabelFormat::N0(value));
    UserInfo::instance().SaveVornStoneToLocal(value);
}

void SaveLabData::SetNowLuckyBox(int value) {
    _nowLuckyBox = value;
    Show(nowLuckyBoxLabel, LabLabelFormat::LuckyBox(value));
    UserInfo::instance().SaveLuckyBoxToLocal(value);
}

// A missing key reads as 0, and because the setters also save, that 0 is handed on to UserInfo for
// storing.
void SaveLabData::RefreshContents() {
    SetNowExp(SecurityPlayerPrefs::GetLong(PrefsKey::EXP, 0));
    SetNowVornStone(SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0));
    SetNowLuckyBox(SecurityPlayerPrefs::GetInt(PrefsKey::LuckyBox, 0));
}

void SaveLabData::Start() {
    if (PopupManager* popups = PopupManager::instance)
        popups->onBackEmpty = [self = engine::Ref<SaveLabData>(this)] {
            if (self) self->SaveData();
        };
}

// Only starts the scene change; the setters have already passed each balance on for saving.
void SaveLabData::SaveData() { TorvaneSceneManager::LoadSceneAsync("MainMenu"); }

void SaveLabData::ViewAdsForGold() {
    // The lab may be gone by the time the video ends.
    VideoAd::instance().Setup(VideoAd::eType::Gold, [self = engine::Ref<SaveLabData>(this)] {
        // Adds no reward itself: it shows and saves the total UserInfo reports at that moment.
        if (self) self->SetNowExp(UserInfo::instance().Gold());
    }, {});
}

void SaveLabData::ViewAdsForVornstone() {
    VideoAd::instance().Setup(VideoAd::eType::VornStone, [self = engine::Ref<SaveLabData>(this)] {
        // Reads the store and not `_nowVornStone`, which still holds the amount from before the
        // video.
        if (self) self->SetNowVornStone(SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0));
    }, {});
}

void SaveLabData::OpenLuckyBox() {
    auto prefab = engine::Resources::Load<engine::Prefab>("UI/Popup OpenLuckyBox");
    if (!prefab) return;
    engine::GameObject* popup = prefab->Instantiate();
    if (PopupManager* popups = PopupManager::instance) popups->Push(popup);
}

const engine::MessageTable* SaveLabData::Messages() const {
    // Built on the first call and shared by all instances; the text is the name the method is
    // found by, so it must match what senders use.
    static const engine::MessageTable table =
        engine::MessageTable::Of<SaveLabData>({{"RefreshContents", &SaveLabData::RefreshContents}});
    return &table;
}

}  // namespace game
