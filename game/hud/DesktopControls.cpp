#include "game/hud/DesktopControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PauseStack.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/BattleManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/controls/FPSCamera.h"
#include "game/data/DataTableWeapon.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/BalanceManager.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"

namespace game {

using engine::GameAction;
using engine::Input;

namespace {
InGameUIBase* Hud() {
    PVEBattleManager* pve = PVEBattleManager::instance();
    return pve ? InGameUIBase::Of(pve->inGameUIBase.Get()) : nullptr;
}

bool IsSniper(const CharacterWeapon& w) {
    const CharacterWeaponData* data = w.GetCurrentWeapon();
    return data && data->weaponData && data->weaponData->isSR();
}

// The zoom button's own operations when the HUD holds this weapon; without a HUD the same rule:
// a sniper rifle looks through its scope and letting go of the scope fires, other weapons zoom.
void ZoomBegin(InGameUIBase* hud, CharacterWeapon& w) {
    if (hud && hud->characterWeapon == &w) {
        hud->OnZoomBegin();
        return;
    }
    if (!IsSniper(w))
        w.SetZoom(true, true);
    else if (hud && w.CanZoomForSR())
        hud->SetZoomScope(true);
}

void ZoomEnd(InGameUIBase* hud, CharacterWeapon& w) {
    if (hud && hud->characterWeapon == &w) {
        hud->OnZoomEnd();
        return;
    }
    if (!IsSniper(w)) {
        w.SetZoom(false, true);
    } else if (w.IsZoom()) {
        w.SetFireBegin();
        w.SetFireEnd();
        if (hud) hud->SetZoomScope(false);
    }
}

// The skill buttons are pressed as a finger presses them, cool-downs and charges included.
void PressKick(InGameUIBase* hud, Player* player) {
    if (hud && hud->inGameKickSkill)
        hud->inGameKickSkill->OnClick();
    else if (player)
        player->Kick();
}

void PressRocket(InGameUIBase* hud) {
    if (InGameRocketSkill* rocket = hud ? hud->GetComponentInChildren<InGameRocketSkill>() : nullptr) rocket->OnClick();
}

void PressStimPack(InGameUIBase* hud) {
    if (hud && hud->inGameStimPackSkill) hud->inGameStimPackSkill->OnClick();
}
}  // namespace

bool DesktopControls::InBattle(BattleManager*& bm) const {
    // Whenever the touch controls act: the battle goes on after the clock has opened the exits
    // (the player walks into one), and ends for the controls when the HUD blocks them.
    bm = BattleManager::instance();
    const InGameUIBase* hud = Hud();
    return bm && hud && hud->isActiveAndEnabled() && hud->PlayerControlsActive();
}

void DesktopControls::Update() {
    BattleManager* bm = nullptr;
    const bool paused = engine::PauseStack::paused();
    if (Input::GetActionDown(GameAction::Back)) released_ = true;
    if (wasPaused_ && !paused) released_ = false;  // the popup closed: back to the battle
    if (released_ && !paused && Input::GetMouseButtonDown(1)) released_ = false;
    wasPaused_ = paused;

    const bool inBattle = InBattle(bm);
    if (!inBattle) released_ = false;
    const bool active = inBattle && !paused && Input::focused();
    look_ = active && !released_;
    Input::SetMouseLook(look_);
    if (!active) {
        LetGo();
        return;
    }
    Look();
    Move(*bm, Input::moveAxis());
    Press(*bm);
}

void DesktopControls::OnDisable() {
    LetGo();
    look_ = false;
    Input::SetMouseLook(false);
}

void DesktopControls::Look() {
    // The mouse (in look mode) and the right stick arrive as drag pixels, like a finger on the
    // look area.
    if (FPSCamera* cam = FPSCamera::instance()) cam->deltaPosition += Input::lookDelta();
}

void DesktopControls::Move(BattleManager& bm, glm::vec2 axis) {
    Player* player = bm.localPlayer;
    const FPSCamera* cam = FPSCamera::instance();
    if (axis == glm::vec2(0.0f) || !cam || !player) {
        if (Player* p = moving_.Get()) p->SetMoveTargetValue(false);
        moving_ = nullptr;
        return;
    }
    // As the touch stick moves the player: along the view's heading, flattened but not
    // renormalised.
    glm::vec3 right = cam->cachedTransform->right(), forward = cam->cachedTransform->forward();
    right.y = forward.y = 0.0f;
    const glm::vec3 step = (right * axis.x + forward * axis.y) * BalanceManager::instance().nowPlayerMoveSpeed() *
                           engine::Time::smoothDeltaTime;
    player->transform()->Translate(step, true);
    if (!moving_) player->SetMoveTargetValue(true);
    moving_ = player;
}

void DesktopControls::Press(BattleManager& bm) {
    CharacterWeapon* weapon = bm.characterWeapon();
    const bool fire = Input::GetAction(GameAction::Fire);
    if (fire && !firing_ && weapon) {
        weapon->SetFireBegin();
        firing_ = weapon;
    } else if (!fire && firing_) {
        firing_->SetFireEnd();
        firing_ = nullptr;
    }
    const bool zoom = Input::GetAction(GameAction::Zoom);
    if (zoom && !zooming_ && weapon) {
        ZoomBegin(Hud(), *weapon);
        zooming_ = weapon;
    } else if (!zoom && zooming_) {
        ZoomEnd(Hud(), *zooming_);
        zooming_ = nullptr;
    }
    if (weapon && Input::GetActionDown(GameAction::Reload)) weapon->SetReload();
    if (weapon && Input::GetActionDown(GameAction::ToggleWeapon)) weapon->ToggleWeapon();
    if (Input::GetActionDown(GameAction::Jump)) {
        if (PVEBattleManager* pve = PVEBattleManager::instance()) pve->Jump();
    }
    if (Input::GetActionDown(GameAction::Kick)) PressKick(Hud(), bm.localPlayer);
    if (Input::GetActionDown(GameAction::Rocket)) PressRocket(Hud());
    if (Input::GetActionDown(GameAction::Stimpack)) PressStimPack(Hud());
}

void DesktopControls::LetGo() {
    if (CharacterWeapon* weapon = firing_.Get()) weapon->SetFireEnd();
    // As a finger lifted off the zoom button (which may fire, as the weapon class does).
    if (CharacterWeapon* weapon = zooming_.Get()) ZoomEnd(Hud(), *weapon);
    if (Player* player = moving_.Get()) player->SetMoveTargetValue(false);
    firing_ = nullptr;
    zooming_ = nullptr;
    moving_ = nullptr;
}

}  // namespace game
