/*
 * Assembles the battle HUD in code and registers the small prefabs that go with it: hit numbers,
 * radar markers, monster bars and screen tints. BuildHud creates the widgets under the object it
 * is given and stores pointers to those the game drives in the InGameUIBase fields. Tweens are
 * created switched off, so the HUD is built at rest and its animations wait to be played. The last
 * step, BuildCombatWidgets, instantiates the crosshair and skill buttons by path, so their
 * templates must be registered before a HUD is built. The table of screen tints serves both the
 * prefabs and the HUD's own copies.
 */
#include "content/templates/HudTemplates.h"

#include <array>
#include <string>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/PlayAllTween.h"
#include "game/hud/PlayUIEffect.h"
#include "game/hud/ScreenEffect.h"
#include "game/hud/TweenAlphaIncludeChild.h"
#include "game/hud/UIAttackPoint.h"
#include "game/hud/UIAttackPointItem.h"
#include "game/hud/UIEnemyRadar.h"
#include "game/hud/UIEnemyRadarItem.h"
#include "game/hud/UIMonsterStatusBar.h"
#include "game/hud/UIMonsterStatusBarItem.h"
#include "game/hud/UIScreenDamageEffect.h"
#include "game/hud/UIWeaponInfo.h"
#include "game/weapons/CrossHair.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UISprite;

constexpr const char* kHudAtlas = "HUD";
// Radius of the circle the radar markers run on, UI units from the screen centre.
constexpr float kRadarRadius = 300.0f;

UISprite* HudSprite(GameObject& parent, std::string name, const char* sprite, glm::vec2 at, glm::ivec2 size, int depth,
                    UISprite::Type type = UISprite::Type::Simple) {
    UISprite* s = kit::Sprite(parent, std::move(name), sprite, at, size, depth, type);
    s->atlas = kHudAtlas;
    return s;
}

// Keeps the atlas that kit::Sprite sets, where HudSprite replaces it with "HUD"; the choice
// depends on which atlas holds the sprite name.
UISprite* CommonSprite(GameObject& parent, std::string name, const char* sprite, glm::vec2 at, glm::ivec2 size,
                       int depth) {
    return kit::Sprite(parent, std::move(name), sprite, at, size, depth, UISprite::Type::Simple);
}

// A label with an outline-free bold look: left, centre or right aligned on its point.
engine::UILabel* Text(GameObject& parent, std::string name, glm::vec2 at, int width, int fontSize, int depth,
                      engine::UIAlignment align = engine::UIAlignment::Center) {
    engine::UILabel* l = kit::Label(parent, std::move(name), at, width, fontSize, depth);
    l->alignment = align;
    // The pivot follows the alignment, so `at` is the edge the text grows from. A caption
    // right-aligned at -8 and a value left-aligned at 8 keep a gap of 16 between them however long
    // either text gets.
    l->pivot = align == engine::UIAlignment::Left    ? engine::UIPivot::Left
               : align == engine::UIAlignment::Right ? engine::UIPivot::Right
                                                     : engine::UIPivot::Center;
    return l;
}

template <class T>
T* Tween(GameObject& go, float duration, float delay = 0.0f) {
    auto* t = go.AddComponent<T>();
    t->duration = duration;
    t->delay = delay;
    // Disabled at creation, so nothing moves while the HUD is being built and callers can still
    // set the end values on the returned tween.
    t->SetEnabled(false);
    return t;
}

// Sets only the tween, not the widget's present alpha: until the fade plays, the object shows
// whatever alpha it was given. A widget that must start hidden needs its own colour alpha set to
// 0.
engine::TweenAlpha* Fade(GameObject& go, float from, float to, float duration, float delay = 0.0f) {
    auto* t = Tween<engine::TweenAlpha>(go, duration, delay);
    t->from = from;
    t->to = to;
    return t;
}

// Scales from `from` to full size: 1.6 shrinks into place, 0.4 grows into it. The z scale stays 1.
engine::TweenScale* Pop(GameObject& go, float from, float duration) {
    auto* t = Tween<engine::TweenScale>(go, duration);
    t->from = glm::vec3(from, from, 1.0f);
    t->to = glm::vec3(1.0f);
    t->method = engine::UITweener::Method::EaseOut;
    return t;
}

// A bar of `fill` over its frame; the gauge's value is the fill amount.
engine::UISlider* Gauge(GameObject& parent, std::string name, glm::vec2 at, glm::ivec2 size, const char* fill,
                        int depth) {
    GameObject* go = kit::Child(parent, std::move(name), {at, 0.0f});
    HudSprite(*go, "Frame", "bar_frame", {0, 0}, size, depth, UISprite::Type::Sliced);
    // The fill is 6 units smaller on both axes, which leaves a 3 unit rim of the frame: a 240 by
    // 26 gauge gets a 234 by 20 fill. It takes the next depth, so each gauge uses two.
    UISprite* fg = HudSprite(*go, "Fill", fill, {0, 0}, size - glm::ivec2(6, 6), depth + 1, UISprite::Type::Filled);
    auto* slider = go->AddComponent<engine::UISlider>();
    slider->foregroundWidget = fg;
    return slider;
}

// Full-screen overlays, tinted; each plays its tweens when shown.
struct EffectLook {
    // Serves as the end of the prefab path and as the name of the HUD's child object.
    const char* name;
    glm::vec4 color;
    // Start and end alpha, then seconds. The alpha in `color` is not used, since Sheet overwrites
    // it with `from`.
    float from, to, duration;
    bool pulse;  // keeps pulsing until stopped
};
// The stim pack's "StimScreenPlayer" is the weapons' own, loaded when the skill buttons are set up.
constexpr std::array<EffectLook, 6> kScreenEffects{{
    {"DamageScreenPlayer", {0.85f, 0.05f, 0.05f, 1.0f}, 0.45f, 0.0f, 0.5f, false},
    {"ItemScreen_StimGet", {0.25f, 0.7f, 1.0f, 1.0f}, 0.35f, 0.0f, 0.6f, false},
    {"ItemScreen_Gold", {1.0f, 0.82f, 0.2f, 1.0f}, 0.3f, 0.0f, 0.4f, false},
    {"ItemScreen_Ammo", {1.0f, 0.55f, 0.15f, 1.0f}, 0.3f, 0.0f, 0.4f, false},
    {"ItemScreen_HP", {0.25f, 0.9f, 0.35f, 1.0f}, 0.3f, 0.0f, 0.4f, false},
    {"ItemScreen_VornStone", {0.7f, 0.35f, 1.0f, 1.0f}, 0.3f, 0.0f, 0.4f, false},
}};

// A tinted sheet over the whole screen with its fade.
engine::TweenAlpha* Sheet(GameObject& go, const EffectLook& look) {
    auto* sheet = go.AddComponent<UISprite>();
    sheet->atlas = kit::kCommonAtlas;
    sheet->spriteName = "popup_dim";
    sheet->width = sheet->height = 4096;
    sheet->color = look.color;
    // The sheet rests at the fade's first value, so the fade starts without a jump. For the
    // emergency sheet that value is 0, which keeps it invisible until its tween plays.
    sheet->color.a = look.from;
    sheet->depth = 0;
    auto* fade = Fade(go, look.from, look.to, look.duration);
    // Runs back and forth instead of once. The emergency sheet, with 0.5 seconds each way,
    // completes a pulse every second.
    if (look.pulse) fade->style = engine::UITweener::Style::PingPong;
    return fade;
}

// Used for the registered prefabs and for the HUD's own overlays alike, so a change here alters
// both.
void ScreenEffectLook(GameObject& go, const EffectLook& look) {
    Sheet(go, look);
    go.AddComponent<game::ScreenEffect>();
}

// "UI/AttackPoint": the number, its flight, and the shield or plain decoration behind it.
void BuildAttackPoint(GameObject& root) {
    root.AddComponent<engine::UIWidget>()->width = 0;
    auto* item = root.AddComponent<game::UIAttackPointItem>();
    GameObject* flight = kit::Child(root, "Flight");
    // The flight lasts 0.9 seconds and the fades below wait 0.6 and run 0.3, so number and
    // decoration vanish just as the flight ends. Change these times together. The flight's end
    // points are not set here.
    item->tweenPos = Tween<engine::TweenPosition>(*flight, 0.9f);
    item->tweenPos->method = engine::UITweener::Method::EaseOut;
    GameObject* normal = kit::Child(*flight, "Normal");
    Fade(*normal, 1.0f, 0.0f, 0.3f, 0.6f);
    item->m_goNormal = normal;
    item->m_sprShield = HudSprite(*flight, "Shield", "hit_shield", {0, 0}, {48, 48}, 10);
    Fade(*item->m_sprShield->gameObject(), 0.9f, 0.0f, 0.3f, 0.6f);
    GameObject* penetration = kit::Child(*flight, "ShieldPenetration");
    HudSprite(*penetration, "Crack", "hit_shield", {0, 0}, {56, 56}, 10)->color = {1.0f, 0.5f, 0.2f, 1.0f};
    item->m_goShieldPenetration = penetration;
    item->uiLabel = Text(*flight, "Label", {0, 0}, 200, 34, 12);
    Pop(*item->uiLabel->gameObject(), 1.6f, 0.2f);
    Fade(*item->uiLabel->gameObject(), 1.0f, 0.0f, 0.3f, 0.6f);
}

// "UI/EnemyRadar": the item turns toward its monster; the marker sits on the rim.
void BuildEnemyRadar(GameObject& root) {
    root.AddComponent<engine::UIWidget>()->width = 0;
    auto* item = root.AddComponent<game::UIEnemyRadarItem>();
    // Offset straight up by the radius, so turning the root about z carries the marker round the
    // circle: a quarter turn anticlockwise takes it from (0, 300) to (-300, 0).
    item->image = HudSprite(root, "Image", "radar_enemy", {0, kRadarRadius}, {36, 36}, 20);
    // The holder itself sits on the rim with its ring at the holder's origin, so the pop scales
    // the ring in place. Scaling the root instead would push the marker off the circle.
    GameObject* spawn = kit::Child(root, "Spawn", {0, kRadarRadius, 0});
    HudSprite(*spawn, "Ring", "radar_spawn", {0, 0}, {44, 44}, 20);
    Pop(*spawn, 2.0f, 0.6f);
    Fade(*spawn, 1.0f, 0.3f, 0.6f);
    item->spawn = spawn;
    GameObject* hit = kit::Child(root, "Hit", {0, kRadarRadius, 0});
    HudSprite(*hit, "Flash", "radar_hit", {0, 0}, {48, 48}, 21)->color = {1.0f, 0.2f, 0.15f, 1.0f};
    Pop(*hit, 1.8f, 0.45f);
    item->hit = hit;
}

// "UI/MonsterStatusBar": shield over hit points, popping in when handed out.
void BuildMonsterStatusBar(GameObject& root) {
    auto* widget = root.AddComponent<engine::UIWidget>();
    widget->width = 0;
    auto* item = root.AddComponent<game::UIMonsterStatusBarItem>();
    item->widget = widget;
    GameObject* bars = kit::Child(root, "Bars");
    // The two gauges touch without overlapping: the shield covers heights 3 to 15, the hit points
    // -11 to 3. Their depths, 1 to 2 and 3 to 4, do not mix either.
    item->shieldGauge = Gauge(*bars, "Shield", {0, 9}, {84, 12}, "bar_shield", 1);
    item->hpGauge = Gauge(*bars, "HP", {0, -4}, {84, 14}, "bar_hp", 3);
    // The pop scales the inner holder, which leaves the root's own scale alone.
    item->tweener = Pop(*bars, 0.4f, 0.2f);
}

// An instance of the template at `path` under `parent`, or nothing when it is not registered.
GameObject* Place(const char* path, GameObject& parent, glm::vec2 at) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return nullptr;
    GameObject* go = prefab->Instantiate(parent.transform());
    go->transform()->localPosition = glm::vec3(at, 0.0f);
    return go;
}

// Yields null both when the template is not registered and when it holds no T, so the HUD fields
// filled from here can be null. The search includes inactive children.
template <class T>
T* Placed(const char* path, GameObject& parent, glm::vec2 at) {
    GameObject* go = Place(path, parent, at);
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
}

// The layouts' buttons and the sniper scope are drawn at depth 2: the crosshair's scope reticle
// and the skill buttons sit over them, and so take the touches that land on them.
constexpr int kCombatDepth = 3;

// The crosshair in the middle; the skill buttons in the button area, in the arc left of the
// layouts' fire, jump and reload buttons (bottom right), clear of them on every layout and
// out of the screen's middle third.
void BuildCombatWidgets(GameObject& hudObject, game::InGameUIBase& hud) {
    using Side = engine::UIAnchor::Side;
    GameObject* centre = kit::Anchor(hudObject, Side::Center);
    centre->name = "CrossHairAnchor";
    centre->AddComponent<engine::UIPanel>()->depth = kCombatDepth;
    hud.crossHair = Placed<game::CrossHair>("UI/CrossHair", *centre, {0, 0});

    hud.uiButtonPanel = kit::Child(hudObject, "ButtonPanel");
    GameObject* skills = kit::Anchor(*hud.uiButtonPanel, Side::BottomRight);
    skills->name = "SkillButtons";
    skills->AddComponent<engine::UIPanel>()->depth = kCombatDepth;
    hud.inGameKickSkill = Placed<game::InGameKickSkill>("UI/SkillKick", *skills, {-330, 370});
    // No HUD field keeps the rocket button, and a missing template is passed over silently.
    Place("UI/SkillRocket", *skills, {-500, 160});
    // Where it sits on 16:9 is inside the middle third of narrower or much wider screens: there it
    // goes above the kick, or further right.
    GameObject* stim = kit::Anchor(*skills, Side::BottomRight);
    auto* stimAnchor = stim->GetComponent<engine::UIAnchor>();
    stimAnchor->offset = {-500, 310};
    // Each entry is a range of width over height with its offset. 4:3 (1.33) falls in the first
    // and 21:9 (2.33) in the second; 16:9 (1.78) falls in neither and keeps the plain offset. The
    // first puts the button 170 units above the kick.
    stimAnchor->shapeOffsets = {{0.0f, 1.7f, {-310, 540}}, {2.0f, 100.0f, {-490, 310}}};
    stimAnchor->Apply();
    hud.inGameStimPackSkill = Placed<game::InGameSteamPackSkill>("UI/SkillStimPack", *stim, {0, 0});

    hud.controlPanel = kit::Child(hudObject, "ControlPanel");
    // Shown when play begins.
    hud.uiButtonPanel->SetActive(false);
    hud.controlPanel->SetActive(false);
}

}  // namespace

void RegisterHudTemplates() {
    kit::Template(game::UIAttackPoint::kItemPath, BuildAttackPoint);
    kit::Template(game::UIEnemyRadar::kItemPath, BuildEnemyRadar);
    kit::Template(game::UIMonsterStatusBar::kItemPath, BuildMonsterStatusBar);
    // The lambda holds a reference into the table, which stays valid because the table lives as
    // long as the program. Iterating over copies would leave it dangling when the prefab is built
    // later.
    for (const EffectLook& look : kScreenEffects)
        kit::Template(std::string("Effects/UIEffect/") + look.name,
                      [&look](GameObject& root) { ScreenEffectLook(root, look); });
}

void BuildHud(GameObject& hudObject, game::InGameUIBase& hud) {
    using Side = engine::UIAnchor::Side;
    using engine::UIAlignment;

    // Under everything else: overlays, then the world-following widgets.
    GameObject* effects = kit::Child(hudObject, "ScreenEffect");
    hud.screenDamageEffect = effects->AddComponent<game::UIScreenDamageEffect>();
    for (const EffectLook& look : kScreenEffects) {
        GameObject* go = kit::Child(*effects, look.name);
        ScreenEffectLook(*go, look);
        // Entries keep the table's order: index 0 is the damage tint, 4 the health pick-up.
        hud.screenDamageEffect->defaultEffects.push_back(go->GetComponent<game::ScreenEffect>());
    }
    GameObject* emergency = kit::Child(hudObject, "Emergency");
    hud.emergencyTween = Sheet(*emergency, {"Emergency", {0.9f, 0.0f, 0.0f, 1.0f}, 0.0f, 0.3f, 0.5f, true});

    hud.monsterStatusBar =
        kit::Child(hudObject, "MonsterStatusBar", {0, 72, 0})->AddComponent<game::UIMonsterStatusBar>();
    hud.uiEnemyRadar = kit::Child(hudObject, "EnemyRadar")->AddComponent<game::UIEnemyRadar>();
    kit::Child(hudObject, "AttackPoint")->AddComponent<game::UIAttackPoint>();

    // Fades in with the battle.
    GameObject* info = kit::Child(hudObject, "Info");
    // Covers whatever is placed under "Info", so a widget's parent decides whether it takes part
    // in the fade.
    auto* fadeIn = Tween<game::TweenAlphaIncludeChild>(*info, 0.6f);
    fadeIn->from = 0.0f;
    hud.uiTween = fadeIn;

    // Top left: health.
    GameObject* health = kit::Anchor(*info, Side::TopLeft);
    CommonSprite(*health, "Icon", "icon_hp", {44, -44}, {52, 52}, 4);
    // The bar spans x 80 to 320 and the icon 18 to 70, which leaves 10 units between them.
    hud.uiHealth = Gauge(*health, "HealthBar", {200, -36}, {240, 26}, "bar_hp", 2);
    hud.uiHealthLabel = Text(*health, "Health", {150, -66}, 120, 26, 5, UIAlignment::Right);
    hud.uiHealthTotalLabel = Text(*health, "HealthTotal", {152, -68}, 140, 20, 5, UIAlignment::Left);
    hud.uiHealthTotalLabel->color = {0.8f, 0.8f, 0.8f, 1.0f};
    // The player sits on a child of its own, while the tween it plays is on the gauge, so the
    // tween is handed over through the list. The clock warning and the ammunition flash below work
    // the same way.
    auto* damaged = kit::Child(*health, "Damaged")->AddComponent<game::PlayAllTween>();
    Tween<engine::TweenScale>(*hud.uiHealth->gameObject(), 0.25f)->from = {1.08f, 1.3f, 1.0f};
    damaged->tweens.push_back(hud.uiHealth->gameObject()->GetComponent<engine::TweenScale>());
    hud.uiHealthDamagedTween = damaged;
    hud.addHealthTween = Pop(*hud.uiHealthLabel->gameObject(), 1.3f, 0.25f);

    // Top centre: stage and clock (the clock's path is fixed: "StageGrade/TimeCount").
    hud.infoPanel = kit::Anchor(*info, Side::Top);
    hud.infoPanel->name = "InfoPanel";
    GameObject* grade = kit::Child(*hud.infoPanel, "StageGrade", {0, -30, 0});
    hud.stageLabel = kit::Localized(Text(*grade, "Caption", {-8, 0}, 200, 24, 4, UIAlignment::Right), "HUD_Stage");
    hud.stageGradeLabel = Text(*grade, "Grade", {8, 0}, 120, 30, 4, UIAlignment::Left);
    engine::UILabel* clock = Text(*grade, "TimeCount", {0, -40}, 200, 40, 4);
    auto* warn = kit::Child(*grade, "Warning")->AddComponent<game::PlayAllTween>();
    auto* warnScale = Pop(*clock->gameObject(), 1.5f, 0.5f);
    warn->tweens.push_back(warnScale);
    hud.timeCountTween = warn;
    GameObject* score = kit::Child(*hud.infoPanel, "EndlessScore", {0, -118, 0});
    kit::Localized(Text(*score, "Caption", {-8, 0}, 200, 22, 4, UIAlignment::Right), "HUD_Score");
    hud.endlessScoreLabel = Text(*score, "Score", {8, 0}, 200, 28, 4, UIAlignment::Left);

    // Top right: what this battle has brought in.
    GameObject* purse = kit::Anchor(*info, Side::TopRight);
    CommonSprite(*purse, "GoldIcon", "icon_cash", {-200, -36}, {44, 44}, 4);
    hud.nowGetGoldLabel = Text(*purse, "Gold", {-172, -36}, 150, 28, 4, UIAlignment::Left);
    CommonSprite(*purse, "VornStoneIcon", "VORNSTONE", {-200, -84}, {44, 44}, 4);
    hud.nowGetVornStoneLabel = Text(*purse, "VornStone", {-172, -84}, 150, 28, 4, UIAlignment::Left);
    hud.nowGetGoldLabel->SetText("0");
    hud.nowGetVornStoneLabel->SetText("0");

    // Bottom centre: the ammunition counter and the between-shots mark.
    GameObject* ammo = kit::Anchor(*info, Side::Bottom);
    // Added to the HUD object itself, while its two labels live under "Info" and fade in with the
    // rest.
    auto* weaponInfo = hudObject.AddComponent<game::UIWeaponInfo>();
    weaponInfo->magazineBullet = Text(*ammo, "Magazine", {-4, 48}, 120, 44, 4, UIAlignment::Right);
    weaponInfo->magazineBulletTotal = Text(*ammo, "Reserve", {0, 42}, 140, 26, 4, UIAlignment::Left);
    weaponInfo->magazineBulletTotal->color = {0.85f, 0.85f, 0.85f, 1.0f};
    // Marks that start hidden stay out of the fade-in, which would show them.
    GameObject* ammoMarks = kit::Anchor(hudObject, Side::Bottom);
    UISprite* interval = HudSprite(*ammoMarks, "Interval", "bar_fill", {0, 16}, {90, 6}, 4, UISprite::Type::Sliced);
    // Alpha 0 hides the mark until its tween raises it to 0.9 within a tenth of a second.
    interval->color = {1.0f, 0.75f, 0.3f, 0.0f};
    hud.onIntervalTween = Fade(*interval->gameObject(), 0.0f, 0.9f, 0.1f);

    // Pick-up amounts beside what they add to: gold, ammunition, health, VornStone.
    GameObject* purseMarks = kit::Anchor(hudObject, Side::TopRight);
    GameObject* healthMarks = kit::Anchor(hudObject, Side::TopLeft);
    const std::array<std::pair<GameObject*, glm::vec2>, 4> pickups{
        {{purseMarks, {-60, -36}}, {ammoMarks, {110, 48}}, {healthMarks, {330, -36}}, {purseMarks, {-60, -84}}}};
    const std::array<glm::vec4, 4> pickupColors{
        {{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.65f, 0.3f, 1.0f}, {0.4f, 1.0f, 0.45f, 1.0f}, {0.8f, 0.55f, 1.0f, 1.0f}}};
    // The index ties together place, colour, label and effect, so a new order or kind of pick-up
    // has to change both tables and the HUD's two arrays in step.
    for (size_t i = 0; i < pickups.size(); ++i) {
        GameObject* fx = kit::Child(*pickups[i].first, "GetItem" + std::to_string(i), {pickups[i].second, 0.0f});
        engine::UILabel* label = Text(*fx, "Label", {0, 0}, 140, 26, 6);
        label->color = pickupColors[i];
        label->color.a = 0.0f;
        // The amount rises 24 units in 0.8 seconds; its fade waits 0.5 and runs 0.4, ending at
        // 0.9, just after the movement stops.
        auto* rise = Tween<engine::TweenPosition>(*label->gameObject(), 0.8f);
        rise->from = glm::vec3(0.0f, -10.0f, 0.0f);
        rise->to = glm::vec3(0.0f, 14.0f, 0.0f);
        Fade(*label->gameObject(), 1.0f, 0.0f, 0.4f, 0.5f);
        hud.getItemLabel[i] = label;
        hud.getItemFX[i] = fx->AddComponent<game::PlayAllTween>();
    }
    auto* ammoFlash = kit::Child(*ammoMarks, "AmmoFlash")->AddComponent<game::PlayAllTween>();
    ammoFlash->tweens.push_back(Pop(*weaponInfo->magazineBullet->gameObject(), 1.4f, 0.3f));
    hud.getAmmoTween = ammoFlash;

    // Banners over the crosshair.
    auto banner = [&](const char* name, const char* key, glm::vec4 color, float y) {
        // The pop scales the holder and the fade works on the label. The text is at full size
        // after 0.25 seconds, holds until 1.5 and is gone at 2.
        GameObject* go = kit::Child(hudObject, name, {0, y, 0});
        engine::UILabel* label = kit::Localized(Text(*go, "Text", {0, 0}, 640, 44, 30), key);
        label->color = color;
        Pop(*go, 1.8f, 0.25f);
        Fade(*label->gameObject(), 1.0f, 0.0f, 0.5f, 1.5f);
        return go->AddComponent<game::PlayUIEffect>();
    };
    hud.headShotEffect = banner("HeadShotEffect", "HUD_HeadShot", {1.0f, 0.3f, 0.25f, 1.0f}, 150);
    hud.normalKillEffect = banner("NormalKillEffect", "HUD_Kill", {1.0f, 1.0f, 1.0f, 1.0f}, 150);
    hud.flashKickEffect = banner("FlashKickEffect", "HUD_FlashKick", {1.0f, 0.8f, 0.25f, 1.0f}, 150);
    // Sits 60 units above the other three, which share one place, so it can show together with one
    // of them: at font size 44 the lines stay apart.
    hud.unknownPowerEffect = banner("UnknownPowerEffect", "HUD_UnknownPower", {0.3f, 0.9f, 1.0f, 1.0f}, 210);

    BuildCombatWidgets(hudObject, hud);
}

}  // namespace content
