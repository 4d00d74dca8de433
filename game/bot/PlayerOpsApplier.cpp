#include "game/bot/PlayerOpsApplier.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/battle/PVEBattleManager.h"
#include "game/bot/LabPolicy.h"
#include "game/flow/MainMenu.h"
#include "game/flow/StageButton.h"
#include "game/controls/ControlMoveJoystick.h"
#include "game/controls/FPSCamera.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/InGameUIBase.h"

namespace game {

namespace {
InGameUIBase* CurrentHud() {
    PVEBattleManager* bm = PVEBattleManager::instance();
    return bm ? InGameUIBase::Of(bm->inGameUIBase.Get()) : nullptr;
}

template <class Skill>
void TapSkill(Skill* skill) {
    if (skill && skill->isActiveAndEnabled()) PlayerOpsApplier::Tap(skill->gameObject());
}

// Where on the screen a finger must be for the stick to read `ui` units from `origin`. The
// stick reads the touch through its root's screen-to-UI mapping, which is affine: probe it.
glm::vec2 ScreenPointFor(const ControlMoveJoystick& stick, glm::vec2 origin, glm::vec2 ui) {
    if (!stick.mRoot) return origin + ui * 2.0f;  // the stick's own fallback halves screen pixels
    const glm::vec2 o = stick.mRoot->ScreenToUI(origin);
    const glm::vec2 ex = stick.mRoot->ScreenToUI(origin + glm::vec2(1.0f, 0.0f)) - o;
    const glm::vec2 ey = stick.mRoot->ScreenToUI(origin + glm::vec2(0.0f, 1.0f)) - o;
    const float det = ex.x * ey.y - ey.x * ex.y;
    if (det == 0.0f) return origin;
    return origin + glm::vec2((ui.x * ey.y - ey.x * ui.y) / det, (ex.x * ui.y - ui.x * ex.y) / det);
}
}  // namespace

InGameRocketSkill* PlayerOpsApplier::RocketButton() {
    static engine::Ref<InGameRocketSkill> button;
    static int wait = 0;
    if (!button && --wait <= 0) {
        wait = 120;
        button = engine::FindObjectOfType<InGameRocketSkill>();
    }
    return button.Get();
}

void PlayerOpsApplier::Tap(engine::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return;
    go->SendMessage("OnPress", true);
    go->SendMessage("OnPress", false);
    go->SendMessage("OnClick");
}

engine::UIButton* PlayerOpsApplier::StageButton(int grade) {
    const MainMenu* menu = engine::FindObjectOfType<MainMenu>();
    if (!menu || !menu->selectStagePopup || !menu->selectStagePopup->activeInHierarchy()) return nullptr;
    std::vector<game::StageButton*> entries;
    menu->selectStagePopup->GetComponentsInChildren(entries);
    const std::string text = std::to_string(grade);
    for (game::StageButton* entry : entries)
        if (entry->grade && entry->grade->text() == text && entry->button &&
            entry->button->gameObject()->activeInHierarchy())
            return entry->button;
    return nullptr;
}

engine::GameObject* PlayerOpsApplier::FindButton(std::string_view name) {
    if (name.starts_with("lab:")) return LabPolicy::FindButton(name);
    if (name.starts_with("stage:")) {
        int grade = 0;
        std::from_chars(name.data() + 6, name.data() + name.size(), grade);
        engine::UIButton* button = StageButton(grade);
        return button ? button->gameObject() : nullptr;
    }
    return engine::GameObject::Find(name);
}

bool PlayerOpsApplier::PressButton(std::string_view name) {
    engine::GameObject* go = FindButton(name);
    if (!go) return false;
    Tap(go);
    return true;
}

std::optional<glm::vec2> PlayerOpsApplier::ScreenPoint(std::string_view name) {
    engine::GameObject* go = FindButton(name);
    if (!go || !go->activeInHierarchy()) return std::nullopt;
    const engine::UIWidget* widget = go->GetComponent<engine::UIWidget>();
    if (!widget) widget = go->GetComponentInChildren<engine::UIWidget>();
    if (!widget) return std::nullopt;
    const engine::UIRect r = widget->ScreenRect();
    return glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

void PlayerOpsApplier::Apply(const PlayerOps& ops) {
    InGameUIBase* hud = CurrentHud();
    if (hud != hud_.Get()) {
        // A new stage's HUD: nothing of the old one is still held.
        fireHeld_ = zoomHeld_ = stickHeld_ = false;
        hud_ = hud;
    }
    if (!ops.buttonName().empty()) PressButton(ops.buttonName());
    if (ops.back) engine::UITouchDispatcher::PressBackKey();
    if (!hud || !hud->isActiveAndEnabled()) return;
    Move(hud, ops.move);
    Look(ops.look);
    Hold(hud, ops.fire, ops.zoom);
    if (ops.reload) hud->OnReload();
    if (ops.jump) hud->OnJump();
    if (ops.toggleWeapon) hud->OnToggleWeapon();
    if (ops.kick) TapSkill(hud->inGameKickSkill);
    if (ops.stim) TapSkill(hud->inGameStimPackSkill);
    if (ops.rocket) TapSkill(RocketButton());
}

void PlayerOpsApplier::Release() {
    if (InGameUIBase* hud = CurrentHud(); hud && hud == hud_.Get()) {
        Move(hud, glm::vec2(0.0f));
        Hold(hud, false, false);
    }
    fireHeld_ = zoomHeld_ = stickHeld_ = false;
}

void PlayerOpsApplier::Move(InGameUIBase* hud, glm::vec2 stick) {
    ControlMoveJoystick* joystick = hud->joystick;
    if (!joystick || !joystick->isActiveAndEnabled()) return;
    engine::GameObject* go = joystick->gameObject();
    const bool push = stick != glm::vec2(0.0f);
    // A stick switched off under the finger (the controls hidden and shown) has let go of it.
    if (stickHeld_ && !joystick->isPressed()) stickHeld_ = false;
    if (push && !stickHeld_) {
        // The thumb lands in the stick's zone, low on the left.
        stickOrigin_ = {engine::UIRoot::screenWidth * 0.15f, engine::UIRoot::screenHeight * 0.8f};
        engine::UITouchDispatcher::lastTouchPosition = stickOrigin_;
        go->SendMessage("OnPress", true);
        stickHeld_ = true;
    }
    if (push) {
        const glm::vec2 ui = glm::clamp(stick, -1.0f, 1.0f) * joystick->maxRadius;
        engine::UITouchDispatcher::lastTouchPosition = ScreenPointFor(*joystick, stickOrigin_, ui);
        glm::vec2 delta{1.0f, 0.0f};  // the stick reads the touch point, not the delta
        go->SendMessage("OnDrag", delta);
    } else if (stickHeld_) {
        engine::UITouchDispatcher::lastTouchPosition = stickOrigin_;
        go->SendMessage("OnPress", false);
        stickHeld_ = false;
    }
}

// The drag on the look area, fed to the camera as its look area's controller feeds a finger's
// (a positive y here looks down, a finger dragged up looks up).
void PlayerOpsApplier::Look(glm::vec2 pixels) {
    FPSCamera* cam = FPSCamera::instance();
    if (!cam || pixels == glm::vec2(0.0f)) return;
    cam->deltaPosition = glm::vec2(pixels.x, -pixels.y);
}

float PlayerOpsApplier::DegreesPerPixel() {
    const FPSCamera* cam = FPSCamera::instance();
    return cam ? cam->DegreesPerDragPixel() : 0.12f * FPSCamera::sensitivity;
}

void PlayerOpsApplier::Hold(InGameUIBase* hud, bool fire, bool zoom) {
    if (fire != fireHeld_) {
        fire ? hud->OnFireBegin() : hud->OnFireEnd();
        fireHeld_ = fire;
    }
    if (zoom != zoomHeld_) {
        zoom ? hud->OnZoomBegin() : hud->OnZoomEnd();
        zoomHeld_ = zoom;
    }
}

}  // namespace game
