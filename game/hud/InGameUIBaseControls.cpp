// The touch-control operations of the battle HUD: the three layouts, their buttons and the
// stick's walk.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "game/battle/PVEBattleManager.h"
#include "game/controls/ControlMoveJoystick.h"
#include "game/controls/ControlUI.h"
#include "game/controls/FPSCamera.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/ZoomScope.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"

namespace game {

namespace {
// False too when the weapon, its current data or the inner weaponData is null; such a weapon zooms
// the plain way and gets no scope overlay.
bool HoldsSniper(const CharacterWeapon* weapon) {
    const CharacterWeaponData* data = weapon ? weapon->GetCurrentWeapon() : nullptr;
    return data && data->weaponData && data->weaponData->isSR();
}

// The zoom button's press and release, as a finger holding it makes them.
void ZoomPress(InGameUIBase& hud, CharacterWeapon& weapon) {
    // Only a sniper goes through the HUD, whose SetZoomScope switches the overlay and the weapon
    // view along with the zoom. If CanZoomForSR refuses, the press does nothing.
    if (!HoldsSniper(&weapon)) {
        weapon.SetZoom(true, true);
    } else if (weapon.CanZoomForSR()) {
        hud.SetZoomScope(true);
    }
}

void ZoomRelease(InGameUIBase& hud, CharacterWeapon& weapon) {
    if (!HoldsSniper(&weapon)) {
        weapon.SetZoom(false, true);
    } else if (weapon.IsZoom()) {
        // Letting go of the scope takes the shot.
        weapon.SetFireBegin();
        // Begin and end come together so that the trigger is not left held, and both run before
        // the zoom is taken off.
        weapon.SetFireEnd();
        hud.SetZoomScope(false);
    }
}

engine::Transform* ParentOf(const engine::Component* c) { return c ? c->transform()->parent() : nullptr; }

void PlaceUnder(engine::GameObject* go, engine::GameObject* parent, glm::vec3 at) {
    go->transform()->SetParent(parent ? parent->transform() : nullptr, false);
    go->transform()->localPosition = at;
    go->transform()->localScale = glm::vec3(1.0f);
}
}  // namespace

// Can be called again: filled slots and a moveTrans already found are kept, and a slot whose
// prefab did not load stays null and is tried once more.
void InGameUIBase::InstantiateControlUI() {
    // The player is carried by its root; the weapon's own parent is the view that follows the camera.
    if (!moveTrans) {
        if (Player* player = playerUnit.Get()) moveTrans = player->transform();
    }
    for (int i = 0; i < 3; ++i) {
        if (ControlUIArray[i]) continue;
        // Slots count from 0 but prefabs from 1, so slot 0 loads "Study_Prefabs/ControlUI1" and
        // slot 2 loads "Study_Prefabs/ControlUI3".
        auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/ControlUI" + std::to_string(i + 1));
        if (!prefab) continue;
        engine::GameObject* layout = prefab->Instantiate();
        PlaceUnder(layout, controlPanel, {0.0f, 0.0f, 10.0f});
        ControlUIArray[i] = layout->GetComponent<ControlUI>();
    }
}

void InGameUIBase::SettingControlUI() {
    if (nowControlUI) {
        // A finger on the old layout's fire button can no longer let go of it.
        OnFireEnd();
        nowControlUI->Hide();
    }
    // The old stick is dropped below, so its walk ends here; UpdatePVEInput starts a new one once
    // the new stick is pushed.
    EndMove();
    // The setting indexes the array directly, so it must be 0 to 2. An empty slot leaves
    // nowControlUI null, and the zoom button, stick and arrangement calls then do nothing.
    nowControlUI = ControlUIArray[static_cast<int>(BalanceManager::instance().nowUI)];
    joystick = nullptr;
    if (nowControlUI) {
        // The callbacks hold a bare pointer to this HUD, so they may run only while it lives.
        nowControlUI->Setup([this] { OnFireBegin(); }, [this] { OnFireEnd(); }, [this] { OnReload(); },
                            [this] { OnZoomBegin(); }, [this] { OnZoomEnd(); }, [this] { OnJump(); });
        joystick = nowControlUI->joystick;
    }
    ApplyHudArrangement();
    // One scope overlay serves every layout switch.
    if (!HoldsSniper(characterWeapon) || zoomScope) return;
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/ZoomScope");
    if (!prefab) return;
    engine::GameObject* scope = prefab->Instantiate();
    PlaceUnder(scope, controlPanel, glm::vec3(0.0f));
    zoomScope = scope->GetComponent<ZoomScope>();
    if (zoomScope) zoomScope->Setup(this);
    scope->SetActive(false);
}

void InGameUIBase::OnFireBegin() {
    if (characterWeapon) characterWeapon->SetFireBegin();
}

void InGameUIBase::OnFireEnd() {
    if (characterWeapon) characterWeapon->SetFireEnd();
}

void InGameUIBase::OnReload() {
    if (characterWeapon) characterWeapon->SetReload();
}

void InGameUIBase::OnZoomBegin() {
    if (!characterWeapon) return;
    // Toggled, a press lets go of a zoom still on; one that a reload or a weapon change ended
    // (or that was refused) is taken again.
    if (UserInfo::instance().useZoomToggle) {
        // With toggling, the first press finds the latch off, sets it and zooms. The second finds
        // latch and zoom both on, clears the latch and runs ZoomRelease, which fires a sniper's
        // shot. Had a reload ended the zoom in between, letGo would be false and the latch would
        // stay on for the new zoom.
        const bool letGo = zoomLatched && characterWeapon->IsZoom();
        zoomLatched = !letGo;
        if (letGo) {
            ZoomRelease(*this, *characterWeapon);
            return;
        }
    }
    ZoomPress(*this, *characterWeapon);
}

// With toggling, lifting the finger changes nothing; a later press ends the zoom.
void InGameUIBase::OnZoomEnd() {
    if (!characterWeapon || UserInfo::instance().useZoomToggle) return;
    ZoomRelease(*this, *characterWeapon);
}

bool InGameUIBase::IsZoom() const { return characterWeapon && characterWeapon->IsZoom(); }

void InGameUIBase::SetActiveZoomButton(bool flag) {
    if (nowControlUI && nowControlUI->zoomButton) nowControlUI->zoomButton->SetActive(flag);
}

void InGameUIBase::OnJump() {
    if (PVEBattleManager* bm = PVEBattleManager::instance()) bm->Jump();
}

void InGameUIBase::OnJumpWithoutPhyX() {
    if (PVEBattleManager* bm = PVEBattleManager::instance()) bm->JumpWithoutPhyX();
}

void InGameUIBase::OnToggleWeapon() {
    if (characterWeapon) characterWeapon->ToggleWeapon();
}

engine::Transform* InGameUIBase::ArrangedButton(HudArrangement::Button button) const {
    using B = HudArrangement::Button;
    // The skill buttons' templates put their component on the face inside the placed object.
    switch (button) {
        case B::Kick: return ParentOf(inGameKickSkill);
        case B::Stim: return ParentOf(inGameStimPackSkill);
        case B::Rocket:
            // The HUD has no field for the rocket button, so it is looked up under uiButtonPanel
            // on each call.
            return uiButtonPanel ? ParentOf(uiButtonPanel->GetComponentInChildren<InGameRocketSkill>(true)) : nullptr;
        default: return nowControlUI ? nowControlUI->ArrangedButton(button) : nullptr;
    }
}

// The arrangement is loaded by the same setting that picked nowControlUI, so this must run after
// the switch. Without a layout the skill buttons are not arranged either.
void InGameUIBase::ApplyHudArrangement() {
    if (!nowControlUI) return;
    const HudArrangement arrangement = HudArrangement::Load(int(BalanceManager::instance().nowUI));
    for (size_t i = 0; i < HudArrangement::kButtons; ++i) {
        const auto button = HudArrangement::Button(i);
        if (engine::Transform* t = ArrangedButton(button))
            ArrangedPlace::Arrange(*t->gameObject(), arrangement[button]);
    }
}

// Always writes dir. A stick that is pressed but centred gives zero and false, just like one that
// is missing or not pressed.
bool InGameUIBase::GetJoysticDirection(glm::vec2& dir) {
    if (!joystick || !joystick->isPressed()) {
        dir = glm::vec2(0.0f);
        return false;
    }
    dir = joystick->GetDirection();
    return dir != glm::vec2(0.0f);
}

void InGameUIBase::UpdatePVEInput() {
    glm::vec2 dir;
    const FPSCamera* cam = FPSCamera::instance();
    if (!GetJoysticDirection(dir) || !cam || !moveTrans) {
        EndMove();
        return;
    }
    // Flattened, not renormalised: looking up or down slows the walk forward.
    glm::vec3 right = cam->transform()->right();
    // A view pitched up 60 degrees leaves a flattened forward of length cos 60 = 0.5, so a full
    // forward push walks at half speed.
    glm::vec3 forward = cam->transform()->forward();
    right.y = 0.0f;
    forward.y = 0.0f;
    const glm::vec3 step = (right * dir.x + forward * dir.y) * BalanceManager::instance().nowPlayerMoveSpeed() *
                           engine::Time::smoothDeltaTime;
    moveTrans->Translate(step);
    StartMove();
}

// UpdatePVEInput calls this for each step, so onMove lets only the change from standing to walking
// reach the player. The flag changes even when the player is gone.
void InGameUIBase::StartMove() {
    if (onMove) return;
    onMove = true;
    if (Player* player = playerUnit.Get()) player->SetMoveTargetValue(true);
}

void InGameUIBase::EndMove() {
    if (!onMove) return;
    onMove = false;
    if (Player* player = playerUnit.Get()) player->SetMoveTargetValue(false);
}

}  // namespace game
