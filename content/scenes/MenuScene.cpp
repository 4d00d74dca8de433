/*
 * Builds the hub scene in code. Registration defines the weapon sprites, the templates and the
 * ending scene, then hands the scene manager a builder that runs BuildMenu. BuildMenu makes the 3D
 * stage and the figure, then a UI tree under one root, and stores the widgets the menu works with
 * in the fields of a single MainMenu component. Clicks go back to that component through
 * member-function callbacks, apart from Options, which OpenOptions handles here. The button group,
 * the stage list and the intro start inactive, and MainMenu holds each of them.
 */
#include "content/scenes/MenuScene.h"

#include "content/kit/Objects.h"
#include "content/kit/Widgets.h"
#include "content/scenes/EndingScene.h"
#include "content/templates/MenuTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/controls/UIBalance.h"
#include "game/flow/MainMenu.h"
#include "game/flow/SelectStage.h"
#include "game/flow/UIIntroLogo.h"
#include "game/popups/PopupManager.h"

namespace content {

namespace {
using engine::GameObject;
using engine::UISprite;
using glm::vec3;

constexpr glm::vec4 kTitleColour{0.49f, 0.78f, 0.82f, 1.0f};
constexpr glm::vec4 kLogoColour{0.12f, 0.2f, 0.3f, 1.0f};

// Gives each weapon name a sprite of 192 by 96, the size of the weapon icon in BuildMenu, so a
// change of size belongs in both places.
void DefineSprites() {
    for (const char* weapon : {"Kestrel", "Harrow", "Hornet", "Wasp", "Breaker", "Longview", "RocketLauncher", "Fist"})
        kit::DefineSprite(kit::kCommonAtlas, weapon, 192, 96);
}

// The player's figure in the menu: a soldier in armour, rifle in hand.
GameObject* PlayerFigure() {
    GameObject* figure = GameObject::Create("player3rd");
    figure->transform()->localPosition = {-1.2f, 0.0f, 0.0f};
    // The rifle lies on the figure's +z side and the camera stands at negative z, so 180 degrees
    // would face straight back; 200 leaves the figure turned 20 degrees aside.
    figure->transform()->SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
    const glm::vec4 armour{0.32f, 0.38f, 0.3f, 1}, dark{0.16f, 0.17f, 0.18f, 1}, skin{0.86f, 0.7f, 0.58f, 1},
        metal{0.22f, 0.23f, 0.26f, 1};
    // Places one piece relative to the figure's own origin, so moving or turning the figure
    // carries the whole body. The name serves both the child object and the draw call.
    auto part = [figure](const char* name, vec3 at, std::shared_ptr<engine::Mesh> mesh, glm::vec4 colour) {
        kit::Draw(*kit::Child(*figure, name, at), std::move(mesh), name, colour, true);
    };
    part("LegLeft", {-0.16f, 0.45f, 0}, engine::Mesh::Capsule(0.12f, 0.9f), dark);
    part("LegRight", {0.16f, 0.45f, 0}, engine::Mesh::Capsule(0.12f, 0.9f), dark);
    part("Body", {0, 1.2f, 0}, engine::Mesh::Box({0.56f, 0.7f, 0.32f}), armour);
    part("ArmLeft", {-0.38f, 1.2f, 0.08f}, engine::Mesh::Capsule(0.09f, 0.7f), armour);
    part("ArmRight", {0.38f, 1.2f, 0.08f}, engine::Mesh::Capsule(0.09f, 0.7f), armour);
    part("Head", {0, 1.75f, 0}, engine::Mesh::Sphere(0.17f), skin);
    part("Helmet", {0, 1.84f, 0}, engine::Mesh::Sphere(0.19f, 16, 6), armour);
    part("Rifle", {0.2f, 1.05f, 0.32f}, engine::Mesh::Box({0.08f, 0.14f, 0.8f}), metal);
    return figure;
}

// The stage: ground, light and a camera looking at the figure from the right of the screen.
void World() {
    GameObject* ground = GameObject::Create("ground");
    // Lowered by half of the 0.2 thickness, which puts the top of the disc at y = 0, the height
    // the figure stands at.
    ground->transform()->localPosition = {0, -0.1f, 0};
    kit::Draw(*ground, engine::Mesh::Cylinder(12.0f, 0.2f, 40), "MenuGround", {0.27f, 0.25f, 0.22f, 1}, true);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->localPosition = {0, 10, 0};
    sun->transform()->SetLocalEulerAngles({45.0f, -40.0f, 0.0f});
    sun->AddComponent<engine::Light>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0.2f, 1.5f, -5.6f};
    // The aim point is 0.7 units to the side of the figure, at x = -0.5 against -1.2, which keeps
    // the figure off the centre of the view.
    cam->transform()->LookAt(vec3(-0.5f, 1.0f, 0.0f));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->fieldOfView = 45.0f;
    camera->backgroundColor = {0.1f, 0.12f, 0.16f, 1};
}

// A currency on the top bar: its icon and its label.
engine::UILabel* Currency(GameObject& bar, const char* name, const char* icon, float x) {
    GameObject* go = kit::Child(bar, name, {x, -40, 0});
    kit::Sprite(*go, "Icon", icon, {-80, 0}, {48, 48}, 3, UISprite::Type::Simple);
    engine::UILabel* label = kit::Label(*go, "Value", {30, 0}, 170, 30, 3);
    // Left alignment keeps the start of the number beside the icon whatever its length: the icon
    // ends at -80 + 24 = -56 and the label begins at 30 - 85 = -55.
    label->alignment = engine::UIAlignment::Left;
    return label;
}

// The options popup: made once under the UI root from its template, then opened and closed in place.
void OpenOptions(engine::Transform* uiRoot) {
    // Looking for an existing popup first makes a second press reuse it instead of stacking
    // another under the root. If the template cannot be loaded, the press does nothing.
    auto* options = engine::FindObjectOfType<game::UIBalance>(true);
    if (!options) {
        auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup Option");
        if (!prefab) return;
        options = prefab->Instantiate(uiRoot)->GetComponent<game::UIBalance>();
    }
    if (options) options->OpenPopup();
}

// Parents are made before their children, and the MainMenu component before the widgets, since its
// fields and the callbacks are filled in as the tree grows.
void BuildMenu() {
    World();
    GameObject* figure = PlayerFigure();

    GameObject* uiRoot = GameObject::Create("UI Root");
    uiRoot->AddComponent<engine::UIRoot>()->activeHeight = 720;
    kit::Child(*uiRoot, "PopupManager")->AddComponent<game::PopupManager>();
    GameObject* menuObject = kit::Child(*uiRoot, "MainMenu");
    menuObject->AddComponent<engine::UIPanel>()->depth = 1;
    auto* menu = menuObject->AddComponent<game::MainMenu>();
    engine::Ref<game::MainMenu> ref(menu);
    // Turns a MainMenu method without arguments into a click handler. The handler tests the
    // reference on every click, so one that outlives the menu does nothing.
    auto call = [ref](void (game::MainMenu::*op)()) {
        return [ref, op] {
            if (ref) (ref.Get()->*op)();
        };
    };
    menu->player3rd = figure;

    menu->mainMenu = kit::Child(*menuObject, "Menu");
    GameObject* top = kit::Anchor(*menu->mainMenu, engine::UIAnchor::Side::Top);
    // Centred 40 below the top edge and 80 high, the bar covers the top 80 units. At a height of
    // 720 units, a width of 4096 spans screens up to about 5.7 times as wide as high.
    kit::Sprite(*top, "Bar", "popup_dim", {0, -40}, {4096, 80}, 1, UISprite::Type::Simple)->color = {0, 0, 0, 0.45f};
    // The three currencies stand 290 units apart, at -330, -40 and 250. Each takes up about 219
    // units from icon to label end, which leaves a gap of about 70.
    menu->goldlabel = Currency(*top, "Gold", "icon_cash", -330);
    menu->vornStoneLabel = Currency(*top, "VornStone", "VORNSTONE", -40);
    menu->luckyBoxLabel = Currency(*top, "LuckyBox", "RewardBox", 250);

    GameObject* left = kit::Anchor(*menu->mainMenu, engine::UIAnchor::Side::Left);
    engine::UILabel* title = kit::Label(*left, "Title", {260, 200}, 440, 72, 3);
    title->SetText("TORVANE");
    title->color = kLogoColour;
    GameObject* weapon = kit::Child(*left, "Weapon", {230, -210, 0});
    kit::Sprite(*weapon, "Frame", "popup_frame", {0, 0}, {340, 200}, 1)->color = {1, 1, 1, 0.85f};
    // Raised by 22 so that the name at -50 and the grade at -80 fit below it inside the 200-high
    // frame.
    menu->spriteWeapon = kit::Sprite(*weapon, "Icon", "Kestrel", {0, 22}, {192, 96}, 3, UISprite::Type::Simple);
    menu->labelWeapon = kit::Label(*weapon, "Name", {0, -50}, 300, 30, 3);
    menu->labelWeaponRating = kit::Label(*weapon, "Grade", {0, -80}, 300, 24, 3);
    menu->labelWeaponRating->color = kTitleColour;

    // The right-hand column and the bottom row both hang under this object, so switching it on or
    // off shows or hides them together.
    menu->buttonParents = kit::Child(*menu->mainMenu, "Buttons");
    GameObject* right = kit::Anchor(*menu->buttonParents, engine::UIAnchor::Side::Right);
    struct Entry {
        const char* name;
        const char* key;
        std::function<void()> onClick;
    };
    // Listed from top to bottom as on screen. Options captures the root's transform, because its
    // popup is created there rather than by MainMenu.
    const Entry column[] = {
        {"ButtonPlay", "Play", call(&game::MainMenu::ShowSelectStage)},
        {"ButtonEndless", "Endless", call(&game::MainMenu::GoEndlessMode)},
        {"ButtonLab", "Lab", call(&game::MainMenu::GoLab)},
        {"ButtonOptions", "Options", [root = uiRoot->transform()] { OpenOptions(root); }},
        {"ButtonCredits", "Credits", call(&game::MainMenu::ShowCredit)},
        {"ButtonTutorial", "Tutorial", call(&game::MainMenu::ViewTuto)},
        {"ButtonMoreGames", "MoreGames", call(&game::MainMenu::ShowMoreGame)},
        // The back key asks the same question; a desktop player looks for a button.
        {"ButtonQuit", "Quit", call(&game::MainMenu::ExitGame)},
    };
    // Eight buttons between the currency bar and the video row.
    float y = 242;
    // Steps of 68 put the eight buttons from 242 down to 242 - 7 * 68 = -234. The currency bar
    // ends at 280 and the video row is centred at -310, so a ninth button at -302 would run into
    // that row.
    for (const Entry& e : column) {
        engine::UILabel* label = kit::Button(*right, e.name, {-150, y}, e.key, e.onClick);
        // The comparison is by text, as the key is a plain C string whose pointer need not match.
        // The kit returns the button's label, so the UIButton is found on the label's parent.
        if (e.key == std::string_view("Endless"))
            menu->endlessButton = label->transform()->parent()->gameObject()->GetComponent<engine::UIButton>();
        y -= 68;
    }
    GameObject* bottom = kit::Anchor(*menu->buttonParents, engine::UIAnchor::Side::Bottom);
    struct IconEntry {
        Entry entry;
        const char* icon;
    };
    const IconEntry row[] = {
        {{"ButtonVideoGold", "Gold", call(&game::MainMenu::ViewAdsForGold)}, "icon_cash"},
        {{"ButtonVideoVornStone", "VornStone", call(&game::MainMenu::ViewAds)}, "VORNSTONE"},
        {{"ButtonLuckyBox", "OpenLuckyBox", call(&game::MainMenu::OpenLuckyBox)}, "RewardBox"},
    };
    // The three buttons are centred at -10, 220 and 450, measured from the bottom anchor.
    float x = -10;
    for (const IconEntry& e : row) {
        engine::UILabel* label = kit::Button(*bottom, e.entry.name, {x, 50}, e.entry.key, e.entry.onClick);
        // Shifting and narrowing the label frees the left part of the button for the icon, which
        // covers -90 to -46.
        label->transform()->localPosition.x = 22;
        label->width = 140;
        kit::Sprite(*label->transform()->parent()->gameObject(), "Icon", e.icon, {-68, 0}, {44, 44}, 3,
                    UISprite::Type::Simple);
        x += 230;
    }
    menu->buttonParents->SetActive(false);
    // The buttons slide in from the right once the menu is set up.
    auto* slide = right->AddComponent<engine::TweenPosition>();
    // Moves the whole column: a button resting at -150 starts at 110, beyond the right edge, and
    // ends in its place.
    slide->from = {260, 0, 0};
    slide->to = {0, 0, 0};
    slide->duration = 0.35f;
    menu->startTween1 = slide;

    // The stage list, over the menu while it is shown.
    GameObject* listRoot = kit::Child(*uiRoot, "SelectStagePopup");
    GameObject* centre = kit::Anchor(*listRoot, engine::UIAnchor::Side::Center);
    game::SelectStage* list = StageList(*centre, 3);
    // Closing goes through MainMenu rather than the list itself. A list without this button is
    // still usable here, as the lookup is checked.
    if (engine::Transform* close = list->transform()->Find("ButtonClose"))
        close->gameObject()->GetComponent<engine::UIButton>()->onClick.Add(call(&game::MainMenu::CloseSelectStage));
    // The list object itself is what gets switched, not its root or anchor, so those two stay
    // active.
    menu->selectStagePopup = list->gameObject();
    menu->selectStagePopup->SetActive(false);

    // The intro: the name on black, fading away once the menu is ready.
    GameObject* intro = kit::Child(*uiRoot, "IntroLogo");
    // Far above the menu panel's depth of 1, so the black cover and the name hide everything
    // below.
    intro->AddComponent<engine::UIPanel>()->depth = 30;
    kit::Sprite(*intro, "Black", "popup_dim", {0, 0}, {4096, 4096}, 0, UISprite::Type::Simple)->color = {0, 0, 0, 1};
    engine::UILabel* logo = kit::Label(*intro, "Logo", {0, 20}, 900, 110, 2);
    logo->SetText("TORVANE");
    logo->color = kTitleColour;
    auto* logoScript = intro->AddComponent<game::UIIntroLogo>();
    logoScript->mainMenu = menu;
    auto* fade = intro->AddComponent<engine::TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    // Taken from the script's own constant, so that the fade and the script agree on its length.
    fade->duration = game::UIIntroLogo::kFadeSeconds;
    // Disabled so that the fade does not begin by itself when the intro is shown; the script gets
    // it as its tweener.
    fade->SetEnabled(false);
    logoScript->tweener = fade;
    menu->introLogo = intro;
    intro->SetActive(false);
}

}  // namespace

// Sprites and templates are registered ahead of the scene, so that they exist by the time its
// builder asks for them.
void RegisterMenuScene() {
    DefineSprites();
    RegisterMenuTemplates();
    RegisterEndingScene();
    engine::SceneManager::Register("MainMenu", [] {
        engine::BuildScope build;
        BuildMenu();
    });
}

}  // namespace content
