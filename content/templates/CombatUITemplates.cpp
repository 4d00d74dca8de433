#include "content/templates/CombatUITemplates.h"

#include <type_traits>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/ZoomScope.h"
#include "game/weapons/CrossHair.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UISprite;
constexpr const char* kHudAtlas = "HUD";

UISprite* HudSprite(GameObject& parent, std::string name, const char* sprite, glm::vec2 at, glm::ivec2 size, int depth) {
    UISprite* s = kit::Sprite(parent, std::move(name), sprite, at, size, depth, UISprite::Type::Simple);
    s->atlas = kHudAtlas;
    return s;
}

// A spread bar at rest `gap` units out from the centre, turned to point at it.
UISprite* Bar(GameObject& parent, const char* name, glm::vec2 dir, float gap) {
    UISprite* bar = HudSprite(parent, name, "crosshair_bar", dir * gap, {6, 18}, 3);
    if (dir.x != 0.0f) bar->transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));
    return bar;
}

void BuildCrossHair(GameObject& root) {
    auto* cross = root.AddComponent<game::CrossHair>();
    GameObject* normal = kit::Child(root, "DefaultCrossHair");
    cross->defaultCrossHair = normal;
    cross->left = Bar(*normal, "Left", {-1, 0}, 24);
    cross->right = Bar(*normal, "Right", {1, 0}, 24);
    cross->top = Bar(*normal, "Top", {0, 1}, 24);
    cross->bottom = Bar(*normal, "Bottom", {0, -1}, 24);
    HudSprite(*normal, "Dot", "crosshair_dot", {0, 0}, {8, 8}, 3);

    // The hit marker flashes and shrinks back to nothing.
    cross->hit = HudSprite(root, "Hit", "crosshair_hit", {0, 0}, {56, 56}, 4);
    cross->hit->color = {1.0f, 0.35f, 0.3f, 0.0f};
    auto* fade = cross->hit->gameObject()->AddComponent<engine::TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    fade->duration = 0.25f;
    auto* grow = cross->hit->gameObject()->AddComponent<engine::TweenScale>();
    grow->from = glm::vec3(1.3f);
    grow->to = glm::vec3(0.9f);
    grow->duration = 0.25f;
    for (engine::UITweener* t : {static_cast<engine::UITweener*>(fade), static_cast<engine::UITweener*>(grow)})
        t->SetEnabled(false);

    // The crosshair's own reticle while a sniper scope is up: a fine centre mark over the lens.
    cross->zoomScope = HudSprite(root, "ZoomScope", "crosshair_SR", {0, 0}, {72, 72}, 6)->gameObject();
    cross->reloadAlert = HudSprite(root, "ReloadAlert", "alert_reload", {0, -70}, {48, 48}, 3)->gameObject();
    cross->reloadAlert->SetActive(false);
}

// The lens in the middle, black to every side: wide screens stay covered.
void BuildZoomScope(GameObject& root) {
    root.AddComponent<engine::UIPanel>()->depth = 2;
    auto* scope = root.AddComponent<game::ZoomScope>();
    constexpr int kLens = 720;
    HudSprite(root, "Lens", "scope_overlay", {0, 0}, {kLens, kLens}, 0);
    for (float side : {-1.0f, 1.0f}) {
        UISprite* cover = kit::Sprite(root, side < 0 ? "CoverLeft" : "CoverRight", "popup_dim",
                                      {side * (kLens * 0.5f + 1024.0f), 0.0f}, {2048, 2048}, 0, UISprite::Type::Simple);
        cover->color = {0.0f, 0.0f, 0.0f, 1.0f};
    }
    // The close button zooms out as releasing the zoom button does.
    UISprite* close = kit::Sprite(root, "ButtonClose", "button_close", {300, 250}, {72, 72}, 1, UISprite::Type::Simple);
    close->raycastTarget = true;
    engine::Ref<game::ZoomScope> ref(scope);
    close->gameObject()->AddComponent<engine::UIButton>()->onClick.Add([ref] {
        if (ref) ref->ClickZoomOut();
    });
    // Under it, the key or pad button that does the same.
    scope->closePrompt = kit::Label(root, "ClosePrompt", {300, 196}, 200, 26, 1);
}

// A round skill button: its glyph, the two cool-down fills over a darkened disc.
template <class Skill>
Skill* SkillButton(GameObject& root, const char* glyph) {
    UISprite* face = HudSprite(root, "Button", glyph, {0, 0}, {112, 112}, 2);
    face->raycastTarget = true;
    GameObject* go = face->gameObject();
    auto* button = go->AddComponent<engine::UIButton>();
    if constexpr (std::is_same_v<Skill, game::InGameRocketSkill>) {
        // A swell when the button comes back; the button rewinds it to rest when created.
        auto* pulse = go->AddComponent<engine::TweenScale>();
        pulse->from = glm::vec3(1.0f);
        pulse->to = glm::vec3(1.12f);
        pulse->style = engine::UITweener::Style::PingPong;
        pulse->duration = 0.3f;
        pulse->SetEnabled(false);
    }
    // The skill takes the click on the button's own object and wakes once its parts are set.
    go->SetActive(false);
    auto* skill = go->AddComponent<Skill>();
    skill->uiButton = button;
    skill->uiSpriteBG = HudSprite(*face->gameObject(), "CoolBG", "btn_disc", {0, 0}, {112, 112}, 3);
    skill->uiSpriteBG->color = {0.05f, 0.06f, 0.08f, 0.0f};
    for (bool inverted : {false, true}) {
        UISprite* fill =
            HudSprite(*face->gameObject(), inverted ? "CoolFillInvert" : "CoolFill", "btn_disc", {0, 0}, {112, 112}, 4);
        fill->type = UISprite::Type::Filled;
        fill->fillDirection = engine::UIFillType::Radial360;
        fill->invert = inverted;
        fill->fillAmount = 0.0f;
        fill->color = {0.0f, 0.0f, 0.0f, 0.35f};
        (inverted ? skill->uiSpriteInvert : skill->uiSprite) = fill;
    }
    go->SetActive(true);
    return skill;
}

void BuildKick(GameObject& root) { SkillButton<game::InGameKickSkill>(root, "btn_kick"); }

void BuildRocket(GameObject& root) { SkillButton<game::InGameRocketSkill>(root, "btn_rocket"); }

void BuildStimPack(GameObject& root) {
    UISprite* face = HudSprite(root, "Button", "btn_stimpack", {0, 0}, {112, 112}, 2);
    face->raycastTarget = true;
    GameObject* go = face->gameObject();
    auto* button = go->AddComponent<engine::UIButton>();
    // The gauge fills clockwise around the button as kills charge it.
    UISprite* gauge = HudSprite(*go, "Gauge", "btn_disc", {0, 0}, {124, 124}, 1);
    gauge->type = UISprite::Type::Filled;
    gauge->fillDirection = engine::UIFillType::Radial360;
    gauge->fillAmount = 0.0f;
    gauge->color = {0.45f, 0.95f, 0.55f, 0.85f};
    engine::UILabel* add = kit::Label(*go, "AddCount", {0, 80}, 120, 26, 5);
    add->color = {0.55f, 1.0f, 0.6f, 1.0f};
    auto* addFade = add->gameObject()->AddComponent<engine::TweenAlpha>();
    addFade->from = 1.0f;
    addFade->to = 0.0f;
    addFade->duration = 0.8f;
    addFade->SetEnabled(false);
    add->SetAlpha(0.0f);
    engine::UILabel* remain = kit::Label(*go, "RemainTime", {0, 0}, 120, 34, 5);
    // Set before the component wakes: it hides the countdown and collects the tweens.
    go->SetActive(false);
    auto* skill = go->AddComponent<game::InGameSteamPackSkill>();
    skill->uiButton = button;
    skill->uiSprite = gauge;
    skill->addCountLabel = add;
    skill->addCountTween = add->gameObject();
    skill->remainTimeLabel = remain;
    go->SetActive(true);
}

void BuildBulletDecal(GameObject& root) {
    auto* hole = root.AddComponent<UISprite>();
    hole->atlas = kit::kCommonAtlas;
    hole->spriteName = "bullet_decal0";
    hole->width = hole->height = 64;
    hole->depth = 20;
}

}  // namespace

void RegisterCombatUITemplates() {
    kit::Template("UI/CrossHair", BuildCrossHair);
    kit::Template("Prefabs/ZoomScope", BuildZoomScope);
    kit::Template("UI/SkillKick", BuildKick);
    kit::Template("UI/SkillRocket", BuildRocket);
    kit::Template("UI/SkillStimPack", BuildStimPack);
    kit::Template("UI/UIBulletDecal", BuildBulletDecal);
}

}  // namespace content
