/*
 * Keeps the lab's three balances, their labels and the stored values equal by sending each change
 * through a setter that limits, shows and saves it. RefreshContents reloads all three from the
 * store through those same setters, at Awake and whenever the message of that name arrives. The
 * video callbacks also end in a setter, and the remaining methods leave the lab or open the
 * lucky-box popup.
 */
#include "game/lab/SaveLabData.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/UILabel.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/lab/LabLabelFormat.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"

namespace game {

namespace {
bool developerValue = false;
}  // namespace
// A reference to the file-local flag, so writing through it changes developerValue itself.
bool& SaveLabData::developer = developerValue;

namespace {
void Show(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

template <class T>
T Clamped(T value, T max) {
    // Cuts a value to the nearest limit, unlike Trusted, which turns anything outside the limits
    // into 0.
    return value < 0 ? T(0) : (value > max ? max : value);
}

// A stored balance the lab trusts: one outside 0..max is damage, not wealth.
template <class T>
T Trusted(T stored, T max) {
    return stored < 0 || stored > max ? T(0) : stored;
}
}  // namespace

void SaveLabData::SetNowExp(int64_t value) {
    // Limited first, so the field, the label and the store all receive the same number.
    _nowExp = Clamped(value, UserInfo::GOLD_MAX);
    Show(nowExpLabel, LabLabelFormat::Gold(_nowExp));
    UserInfo::instance().SaveGoldToLocal(_nowExp);
}

void SaveLabData::SetNowVornStone(int value) {
    _nowVornStone = Clamped(value, std::numeric_limits<int>::max());
    Show(nowVornStoneLabel, LabLabelFormat::N0(_nowVornStone));
    UserInfo::instance().SaveVornStoneToLocal(_nowVornStone);
}

void SaveLabData::SetNowLuckyBox(int value) {
    _nowLuckyBox = value < 0 ? 0 : value;
    Show(nowLuckyBoxLabel, LabLabelFormat::LuckyBox(_nowLuckyBox));
    UserInfo::instance().SaveLuckyBoxToLocal(_nowLuckyBox);
}

void SaveLabData::RefreshContents() {
    // The setters write back what they are given, so a damaged balance is also replaced by 0 in
    // the store.
    SetNowExp(Trusted(SecurityPlayerPrefs::GetLong(PrefsKey::EXP, 0), UserInfo::GOLD_MAX));
    SetNowVornStone(Trusted(SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0), std::numeric_limits<int>::max()));
    // A box count above the cap becomes the cap instead of dropping to 0.
    SetNowLuckyBox(Clamped(SecurityPlayerPrefs::GetInt(PrefsKey::LuckyBox, 0), UserInfo::LUCKYBOX_MAX));
}

std::string_view SaveLabData::BackSceneName() {
    return engine::SceneManager::IsRegistered("MainMenu") ? "MainMenu" : "Main";
}

void SaveLabData::Start() {
    // The handler can outlive the lab, so it holds a Ref and does nothing once the lab is gone.
    if (PopupManager* popups = PopupManager::instance)
        popups->onBackEmpty = [self = engine::Ref<SaveLabData>(this)] {
            if (self) self->SaveData();
        };
}

// Writes no balance itself: the setters have already stored each change, so leaving only loads the
// next scene.
void SaveLabData::SaveData() { TorvaneSceneManager::LoadSceneAsync(BackSceneName()); }

void SaveLabData::ViewAdsForGold() {
    // The lab may be gone by the time the video ends.
    VideoAd::instance().Setup(VideoAd::eType::Gold,
                              [self = engine::Ref<SaveLabData>(this)] {
                                  // Passing the profile's gold through the setter brings the lab's
                                  // copy and label up to date after the reward.
                                  if (self) self->SetNowExp(UserInfo::instance().Gold());
                              },
                              {});
}

void SaveLabData::ViewAdsForVornstone() {
    VideoAd::instance().Setup(VideoAd::eType::VornStone,
                              [self = engine::Ref<SaveLabData>(this)] {
                                  if (self) self->SetNowVornStone(SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0));
                              },
                              {});
}

void SaveLabData::OpenLuckyBox() {
    auto prefab = engine::Resources::Load<engine::Prefab>("UI/Popup OpenLuckyBox");
    // Without the prefab the press does nothing.
    if (!prefab) return;
    engine::GameObject* popup = prefab->Instantiate();
    if (PopupManager* popups = PopupManager::instance) popups->Push(popup);
}

const engine::MessageTable* SaveLabData::Messages() const {
    // Opening a box broadcasts "RefreshContents"; this entry lets that message reach the lab,
    // which then shows the new box count and any prize.
    static const engine::MessageTable table =
        engine::MessageTable::Of<SaveLabData>({{"RefreshContents", &SaveLabData::RefreshContents}});
    return &table;
}

}  // namespace game
