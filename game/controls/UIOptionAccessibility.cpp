/*
 * Each button changes one value of the shared UserInfo in place and then runs Changed, which
 * stores the profile, saves PlayerPrefs, rewrites the labels through Refresh and restyles the
 * crosshair of a running battle. No value is kept in the popup itself, so the labels are read from
 * the profile each time.
 */
#include "game/controls/UIOptionAccessibility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "game/battle/BattleManager.h"
#include "game/persistence/UserInfo.h"
#include "game/popups/PopupManager.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CrossHair.h"

namespace game {

namespace {
void SetText(engine::UILabel* label, std::string_view text) {
    if (label) label->SetText(text);
}

std::string OnOff(bool on) { return engine::Localization::Get(on ? "OptionDesktop_On" : "OptionDesktop_Off"); }
}  // namespace

// The colour is clamped before it indexes kColorKeys, because a stored number may lie outside the
// list. Labels and the preview crosshair may be null and are then skipped.
void UIOptionAccessibility::Refresh() {
    const UserInfo& user = UserInfo::instance();
    SetText(colorLabel,
            engine::Localization::Get(
                CrossHair::kColorKeys[size_t(std::clamp(user.crossHairColor, 0, UserInfo::kCrossHairColors - 1))]));
    SetText(sizeLabel, std::to_string(user.crossHairSize) + " %");
    SetText(zoomLabel, engine::Localization::Get(user.useZoomToggle ? "Access_ZoomToggle" : "Access_ZoomHold"));
    SetText(damageFlashLabel, OnOff(user.useDamageFlash));
    SetText(stimFlashLabel, OnOff(user.useStimFlash));
    if (preview) preview->ApplyLook();
}

void UIOptionAccessibility::OnColor(int direction) {
    int& color = UserInfo::instance().crossHairColor;
    // In C++ the remainder of a negative number is negative: stepping back from 0 gives -1, and
    // adding the count before the second remainder turns that into the last colour.
    color = ((color + direction) % UserInfo::kCrossHairColors + UserInfo::kCrossHairColors) % UserInfo::kCrossHairColors;
    Changed();
}

void UIOptionAccessibility::OnSize(int direction) {
    int& size = UserInfo::instance().crossHairSize;
    size = std::clamp(size + direction * UserInfo::kCrossHairSizeStep, UserInfo::kCrossHairSizeMin,
                      UserInfo::kCrossHairSizeMax);
    Changed();
}

void UIOptionAccessibility::OnZoomMode() {
    UserInfo::instance().useZoomToggle = !UserInfo::instance().useZoomToggle;
    Changed();
}

void UIOptionAccessibility::OnDamageFlash() {
    UserInfo::instance().useDamageFlash = !UserInfo::instance().useDamageFlash;
    Changed();
}

void UIOptionAccessibility::OnStimFlash() {
    UserInfo::instance().useStimFlash = !UserInfo::instance().useStimFlash;
    Changed();
}

void UIOptionAccessibility::Changed() {
    UserInfo::instance().StoreAccessibility();
    engine::PlayerPrefs::Save();
    Refresh();
    // The battle's own crosshair, when the options are open over a battle.
    BattleManager* bm = BattleManager::instance();
    // Outside a battle, or before a weapon or its crosshair exists, the chain ends in null and
    // only the popup is updated.
    CharacterWeapon* weapon = bm ? bm->characterWeapon() : nullptr;
    if (CrossHair* cross = weapon ? weapon->crossHair.Get() : nullptr) cross->ApplyLook();
}

void UIOptionAccessibility::OnClickClose() { PopupManager::Close(gameObject()); }

}  // namespace game
