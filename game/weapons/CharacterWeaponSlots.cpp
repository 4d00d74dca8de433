/*
 * Counts ammunition, starts and completes reloads, and switches weapons. A switch has two stages:
 * ChangeWeapon picks nextWeapon and asks the animator for the change, and weaponChange later hands
 * its code to the SetWeaponData routine. onChanging holds back shots meanwhile, and nextWeapon and
 * switchInRunning_ make ToggleWeapon ignore further requests.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/common/BattleEvents.h"
#include "game/common/FirstPersonView.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "game/weapons/CrossHair.h"

namespace game {

namespace {

constexpr int kActionLayer = 1;  // "Attack&Reload"

}  // namespace

bool CharacterWeapon::BaseStateIs(std::string_view name) const {
    return animator && animator->HasController() && animator->GetCurrentAnimatorStateInfo(0).IsName(name);
}

void CharacterWeapon::TakeBullet() {
    if (BattleEvents* bm = BattleEvents::instance(); bm && bm->invincibleMode) return;  // the stim pack
    --currentWeapon->bullet;
    if (currentSlot == eWeaponSlot::MainWeapon && currentWeapon->bullet <= 0 && currentWeapon->auxiliary <= 0) {
        // An unlimited stock counts as empty here: the main weapon falls back to the fist.
        currentWeapon->bullet = 0;
        currentWeapon->auxiliary = 0;
        ToggleMainSub();
    }
}

void CharacterWeapon::RefreshReloadAlert() {
    // With a capacity of 25 the limit is 7.5: seven rounds raise the alert, eight do not. Having
    // no weapon clears it.
    reloadAlert = currentWeapon && currentWeapon->weaponData &&
                  float(currentWeapon->bullet) < float(currentWeapon->weaponData->bullet()) * 0.3f;
    if (crossHair) crossHair->SetReloadAlert(reloadAlert);
}

void CharacterWeapon::SetReload() {
    if (!currentWeapon || !currentWeapon->CanReload()) return;
    if (animator && animator->layerCount() > kActionLayer) {
        const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(kActionLayer);
        // AutoReload asks again on each Update while the magazine is empty, so a reload already
        // playing must swallow the request.
        if (state.IsName("Attack&Reload.Reload") || state.IsName("Attack&Reload.ReloadLong")) return;
    }
    // Not marked as player input, so leaving the zoom here neither fires a shot nor changes the
    // move speed.
    SetZoom(false, false);
    if (animator) animator->SetTrigger("ReqReload");
    gameObject()->SendMessage("OnReload");
}

void CharacterWeapon::AutoReload() {
    // A stock below zero also passes the test; only exactly zero stops the request here.
    if ((BaseStateIs("@WeaponDummy.MainIdle") || BaseStateIs("@WeaponDummy.Aim")) && currentWeapon->bullet == 0 &&
        currentWeapon->auxiliary != 0)
        SetReload();
}

// The reload itself, kept apart from SetReload, which only starts the animation and sends
// OnReload.
void CharacterWeapon::Reload() {
    if (!currentWeapon) return;
    currentWeapon->Reload();
    RefreshReloadAlert();
}

int CharacterWeapon::ChargeBulletByItem(float percent) {
    CharacterWeaponData* main = GetMainWeapon();
    const int n = main ? main->AddAuxiliary(percent) : 0;
    if (currentSlot == eWeaponSlot::SubWeapon) ToggleMainSub();
    return n;
}

void CharacterWeapon::ToggleMainSub() {
    // Stops held fire before the switch; an armed single-shot weapon lets its shot go here.
    SetFireEnd();
    if (currentSlot != eWeaponSlot::MainWeapon) {
        ChangeWeapon(eWeaponSlot::MainWeapon);
        return;
    }
    if (CharacterWeaponData* fist = GetWeaponDataBySlot(eWeaponSlot::SubWeapon)) fist->Reset();
    ChangeWeapon(eWeaponSlot::SubWeapon);
}

void CharacterWeapon::ToggleWeapon() {
    if (nextWeapon || switchInRunning_) return;
    eWeaponSlot next = currentSlot;
    if (currentSlot == eWeaponSlot::MainWeapon)
        next = eWeaponSlot::SubWeapon;
    else if (currentSlot == eWeaponSlot::SubWeapon)
        next = eWeaponSlot::MainWeapon;
    // From any other slot next is still currentSlot, which CanChangeWeapon refuses.
    if (CanChangeWeapon(next)) ChangeWeapon(next);
}

bool CharacterWeapon::CanChangeWeapon(eWeaponSlot nextSlot) const {
    if (playerDown_) return false;
    if (BaseStateIs("@WeaponDummy.ChangeOut") || currentSlot == eWeaponSlot::SkillWeapon || nextSlot == currentSlot)
        return false;
    CharacterWeaponData* w = GetWeaponDataBySlot(nextSlot);
    return w && w->IsAvailable();
}

void CharacterWeapon::ChangeWeapon(eWeaponSlot nextSlot) {
    // Remembered for weaponReturn, one step back only.
    beforeSlot = currentSlot;
    currentSlot = nextSlot;
    ChangeWeapon(equippedWeaponCodes[size_t(nextSlot)]);
}

void CharacterWeapon::ChangeWeapon(std::string_view code) {
    // Zoom and recoil are reset even when the weapon already in hand is asked for again.
    SetZoom(false, false);
    if (fpsCamera) fpsCamera->ResetRecoilAngle();
    if (currentWeapon && currentWeapon->weaponCode == code) return;
    auto it = weapons.find(code);
    // A code without an entry leaves nextWeapon null, and no change is requested.
    nextWeapon = it == weapons.end() ? nullptr : it->second;
    if (nextWeapon) {
        onChanging = true;
        if (animator) animator->SetTrigger("ReqChange");
    }
}

void CharacterWeapon::weaponChange() {
    if (!nextWeapon) return;
    // Raised while nextWeapon is still set, since ToggleWeapon checks both before accepting a
    // request.
    switchInRunning_ = true;
    // By the code it was created under: an unknown code's weapon carries the first row's code.
    std::string code = nextWeapon->weaponCode;
    for (const auto& [key, weapon] : weapons)
        if (weapon == nextWeapon) code = key;
    StartRoutine(SetWeaponData(std::move(code)));
    nextWeapon = nullptr;
}

void CharacterWeapon::weaponReturn() {
    currentSlot = beforeSlot;
    switchInRunning_ = true;
    StartRoutine(SetWeaponData(equippedWeaponCodes[size_t(currentSlot)]));
}

void CharacterWeapon::WeaponBulletOut() {
    if (currentWeapon) currentWeapon->gameObject()->SendMessage("OnEjectBullet");
}

void CharacterWeapon::PlaySound(std::string_view clipName) {
    if (currentWeapon) currentWeapon->gameObject()->SendMessage("OnPlaySound", clipName);
}

}  // namespace game
