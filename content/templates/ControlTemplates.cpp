#include "content/templates/ControlTemplates.h"

#include <functional>
#include <string>

#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "content/scenes/OptionsScene.h"
#include "content/templates/OptionTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "game/controls/ControlMoveJoystick.h"
#include "game/controls/ControlUI.h"
#include "game/controls/FPSCameraController.h"
#include "game/hud/InGameUIBase.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UISprite;
using Layout = game::BalanceManager::CONTROL_UI;

constexpr const char* kHudAtlas = "HUD";

UISprite* HudSprite(GameObject& parent, std::string name, const char* sprite, glm::vec2 at, int size, int depth,
                    UISprite::Type type = UISprite::Type::Simple) {
    UISprite* s = kit::Sprite(parent, std::move(name), sprite, at, {size, size}, depth, type);
    s->atlas = kHudAtlas;
    return s;
}

// A round action button: tinted while held, `onPress` on touch-down and release.
GameObject* ActionButton(GameObject& parent, std::string name, const char* sprite, glm::vec2 at, int size,
                         std::function<void(bool)> onPress) {
    UISprite* s = HudSprite(parent, std::move(name), sprite, at, size, 3);
    s->color = {1, 1, 1, 0.85f};
    GameObject* go = s->gameObject();
    go->AddComponent<engine::UIButton>()->SetDefaultColor(s->color);
    engine::UIEventListener::Get(go)->onPress.Add([press = std::move(onPress)](GameObject*, bool down) { press(down); });
    return go;
}

// Acts on touch-down only.
std::function<void(bool)> OnDown(std::function<void()> act) {
    return [act = std::move(act)](bool down) {
        if (down) act();
    };
}

// The HUD above a layout, for the buttons the layout's listeners do not cover.
std::function<void()> Hud(GameObject& root, void (game::InGameUIBase::*op)()) {
    return [ref = engine::Ref<GameObject>(&root), op] {
        if (!ref) return;
        if (auto* hud = ref->GetComponentInParent<game::InGameUIBase>()) (hud->*op)();
    };
}

// A touch zone on `go` with a faint outline drawn on a child of its own, so the alpha of the
// outline does not fade the buttons and graphics that sit in the zone.
UISprite* Zone(GameObject& go, const char* sprite, glm::ivec2 size, float alpha, engine::UIPivot pivot) {
    auto* area = go.AddComponent<engine::UIWidget>();
    area->width = size.x;
    area->height = size.y;
    area->pivot = pivot;
    area->raycastTarget = true;
    auto* outline = kit::Child(go, "Outline")->AddComponent<UISprite>();
    outline->atlas = kHudAtlas;
    outline->spriteName = sprite;
    outline->type = UISprite::Type::Sliced;
    outline->width = size.x;
    outline->height = size.y;
    outline->pivot = pivot;
    outline->color = {1, 1, 1, alpha};
    return outline;
}

// The stick on the lower left; in the second layout its base stays put and the knob is not drawn.
game::ControlMoveJoystick* Stick(GameObject& root, game::ControlUI& ui, Layout layout) {
    GameObject* go = kit::Child(root, "Joystick");
    auto* anchor = go->AddComponent<engine::UIAnchor>();
    anchor->side = engine::UIAnchor::Side::BottomLeft;
    anchor->offset = {210, 190};
    ui.moveZone = Zone(*go, "zone_move", {400, 360}, 0.18f, engine::UIPivot::Center);
    auto* stick = go->AddComponent<game::ControlMoveJoystick>();
    stick->layout = layout;
    stick->joystickCenter = HudSprite(*go, "Base", "stick_base", {0, 0}, 180, 1)->transform();
    if (layout != Layout::UI2) stick->joystickButton = HudSprite(*go, "Knob", "stick_knob", {0, 0}, 96, 2)->transform();
    return stick;
}

// The look area over the right part of the screen (the camera reads its drags).
GameObject* LookArea(GameObject& root, game::ControlUI& ui) {
    GameObject* go = kit::Child(root, "DirectionZone");
    auto* anchor = go->AddComponent<engine::UIAnchor>();
    anchor->side = engine::UIAnchor::Side::BottomRight;
    ui.directionZone = Zone(*go, "zone_direction", {620, 600}, 0.12f, engine::UIPivot::BottomRight);
    go->AddComponent<game::FPSCameraController>();  // drags here turn the view
    return go;
}

std::function<void(bool)> FireHeld(game::ControlUI* ui) {
    return [ui](bool down) { down ? ui->OnFireBegin() : ui->OnFireEnd(); };
}

void BuildLayout(GameObject& root, Layout layout) {
    root.AddComponent<engine::UIPanel>()->depth = 2;
    auto* ui = root.AddComponent<game::ControlUI>();
    GameObject* look = LookArea(root, *ui);
    ui->joystick = Stick(root, *ui, layout);

    GameObject* right = kit::Anchor(root, engine::UIAnchor::Side::BottomRight);
    if (layout == Layout::UI3) {
        // The fire button lives on the look area and jumps under the thumb that lands there.
        GameObject* fire = ActionButton(*look, "Fire", "btn_fire", {-170, 170}, 170, FireHeld(ui));
        // The look area's camera controller moves it under the thumb and turns the view with its drags.
        look->GetComponent<game::FPSCameraController>()->fireButton = fire;
    } else {
        ActionButton(*right, "Fire", "btn_fire", {-170, 170}, 170, FireHeld(ui));
    }
    if (layout == Layout::UI2) {
        // A second trigger for the left thumb, which also walks the player while it is held.
        GameObject* left = kit::Anchor(root, engine::UIAnchor::Side::BottomLeft);
        ActionButton(*left, "FireLeft", "btn_fire", {150, 470}, 140, FireHeld(ui));
    }
    GameObject* zoom = ActionButton(*right, "Zoom", "btn_zoom", {-170, 370}, 110,
                                    [ui](bool down) { down ? ui->OnZoomBegin() : ui->OnZoomEnd(); });
    ui->zoomButton = zoom;
    GameObject* reload = ActionButton(*right, "Reload", "btn_reload", {-370, 90}, 100, OnDown([ui] { ui->OnReload(); }));
    ui->reloadButton = reload->GetComponent<engine::UIButton>();
    ActionButton(*right, "Jump", "btn_jump", {-360, 230}, 100, OnDown([ui] { ui->OnJump(); }));
    ActionButton(*right, "Weapon", "btn_weapon", {-70, 500}, 90, OnDown(Hud(root, &game::InGameUIBase::OnToggleWeapon)));
    // Stored inactive: the HUD shows the chosen layout only.
    root.SetActive(false);
}

}  // namespace

void RegisterControlTemplates() {
    for (Layout layout : {Layout::UI1, Layout::UI2, Layout::UI3}) {
        const std::string path = "Study_Prefabs/ControlUI" + std::to_string(static_cast<int>(layout) + 1);
        kit::Template(path, [layout](GameObject& root) { BuildLayout(root, layout); });
    }
    RegisterOptionTemplate();
    RegisterOptionsScene();
}

}  // namespace content
