#include "content/scenes/MainScene.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/kit/Objects.h"
#include "content/kit/Widgets.h"
#include "content/templates/BattleMusic.h"
#include "content/templates/HudTemplates.h"
#include "content/templates/RunTemplates.h"
#include "content/templates/StageDressing.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/battle/BattleManagerInfo.h"
#include "game/battle/DeadZone.h"
#include "game/battle/Portal.h"
#include "game/battle/PortalOut.h"
#include "game/units/ThrowWeaponPool.h"
#include "game/flow/GameInitializer.h"
#include "game/flow/LavaFire.h"
#include "game/common/SceneFadeInOut.h"
#include "game/common/SceneSoundManager.h"
#include "game/flow/SkyCloud.h"
#include "game/common/SplashControl.h"
#include "game/controls/DevicePrompt.h"
#include "game/flow/Stage.h"
#include "game/hud/InGameUIBase.h"
#include "game/popups/PopupManager.h"

namespace content {

namespace {

using engine::GameObject;

constexpr glm::vec4 kPortalBlue{0.25f, 0.55f, 1.0f, 1.0f};

GameObject* Object(const char* name, GameObject* parent = nullptr, glm::vec3 at = glm::vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->localPosition = at;
    return go;
}

engine::BoxCollider* Box(GameObject* go, glm::vec3 size, bool trigger, const char* layer = "Level") {
    go->layer = engine::LayerMask::NameToLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

engine::UILabel* HudLabel(GameObject* go, int fontSize) { return kit::AddLabel(*go, 900, fontSize, 2); }

// A plain sheet over the whole screen.
engine::UISprite* ScreenSheet(GameObject* go, glm::vec4 color) {
    auto* sheet = go->AddComponent<engine::UISprite>();
    sheet->atlas = "Common";
    sheet->spriteName = "popup_dim";
    sheet->width = sheet->height = 4096;
    sheet->color = color;
    return sheet;
}

// A gate and the lava glow: they show their own colour whatever the light.
void Draw(GameObject* go, std::shared_ptr<engine::Mesh> mesh, const char* material, glm::vec4 color, bool glows) {
    kit::Draw(*go, std::move(mesh), material, color, !glows);
}

// Hidden until the stage clock runs out: a stone frame around a glowing gate of its own colour.
// The looks carry no colliders, so only the trigger volume meets the player.
GameObject* Exit(const char* name, glm::vec3 at, glm::vec4 gate) {
    GameObject* go = Object(name, nullptr, at);
    Box(go, {3.0f, 3.0f, 1.0f}, true, "Default")->center = {0.0f, 1.5f, 0.0f};
    const glm::vec4 stone{0.36f, 0.34f, 0.33f, 1.0f};
    Draw(Object("PostLeft", go, {-1.4f, 1.6f, 0.0f}), engine::Mesh::Box({0.4f, 3.2f, 0.6f}), "ExitFrame", stone, false);
    Draw(Object("PostRight", go, {1.4f, 1.6f, 0.0f}), engine::Mesh::Box({0.4f, 3.2f, 0.6f}), "ExitFrame", stone, false);
    Draw(Object("Lintel", go, {0.0f, 3.3f, 0.0f}), engine::Mesh::Box({3.2f, 0.4f, 0.6f}), "ExitFrame", stone, false);
    Draw(Object("Gate", go, {0.0f, 1.5f, 0.0f}), engine::Mesh::Box({2.4f, 3.0f, 0.1f}), name, gate, true);
    go->SetActive(false);
    return go;
}

// Two seconds of the stage banner, ending in the event that starts the battle.
std::shared_ptr<engine::AnimationClip> StartSplashClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::AnimationClip>();
        c->name = "StartSplash";
        c->length = 2.0f;
        engine::AnimationEvent end;
        end.time = c->length;
        end.functionName = "EndStartSplsh";
        c->events.push_back(end);
        return c;
    }();
    return clip;
}

void BuildMain() {
    // The arena: a round floor of 30 m radius, the stage's look applied by Stage.
    GameObject* stageObject = Object("Stage");
    // The floor's top, drawn and solid, is at height 0, where the dressing lays its flat pieces.
    // Spawning monsters are set down on the object named "ground".
    GameObject* ground = Object("ground", stageObject, {0.0f, -0.1f, 0.0f});
    Box(ground, {60.0f, 1.0f, 60.0f}, false)->center = {0.0f, -0.4f, 0.0f};
    // The rim holds the player in: knocked back or backing away past the edge, a player would
    // otherwise fall for ever, as no dead zone lies under the arena while the battle is on.
    // Shots, sight lines and thrown things pass it.
    constexpr int kRimSegments = 32;
    constexpr float kRimRadius = 30.25f;
    GameObject* rim = Object("Rim", stageObject);
    for (int i = 0; i < kRimSegments; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(kRimSegments);
        GameObject* wall = Object(("RimWall" + std::to_string(i)).c_str(), rim,
                                  {std::sin(a) * kRimRadius, 4.0f, std::cos(a) * kRimRadius});
        wall->transform()->SetLocalEulerAngles({0.0f, glm::degrees(a), 0.0f});
        Box(wall, {2.0f * glm::pi<float>() * kRimRadius / float(kRimSegments) + 0.4f, 8.0f, 0.5f}, false,
            "Ignore Raycast");
    }
    auto* stage = stageObject->AddComponent<game::Stage>();
    stage->mapRound = ground->AddComponent<engine::MeshRenderer>();
    stage->mapRound->mesh = engine::Mesh::Cylinder(30.0f, 0.2f, 48);
    GameObject* sun = Object("Sun", nullptr, {0.0f, 30.0f, 0.0f});
    sun->transform()->SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>();
    // Clouds high up around the viewer, travelling with it.
    GameObject* sky = Object("SkyCloud");
    sky->AddComponent<game::SkyCloud>();
    auto puff = engine::Mesh::Sphere(0.5f, 16, 8);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * float(i) + 20.0f);
        const float away = 110.0f + 25.0f * float(i % 3);
        GameObject* cloud = Object(("Cloud" + std::to_string(i)).c_str(), sky,
                                   {std::sin(a) * away, 45.0f + 6.0f * float(i % 2), std::cos(a) * away});
        cloud->transform()->localScale = {28.0f + 6.0f * float(i % 3), 5.0f, 16.0f};
        Draw(cloud, puff, "Cloud", {1.0f, 1.0f, 1.0f, 1.0f}, true);
    }
    // The lava sheet keeps a fixed height within its parent, which puts it far below the rim.
    GameObject* lavaDepth = Object("LavaDepth", nullptr, {0.0f, -20.0f, 0.0f});
    GameObject* lavaFire = Object("LavaFire", lavaDepth);
    lavaFire->AddComponent<game::LavaFire>();
    Draw(lavaFire, engine::Mesh::Plane({400.0f, 400.0f}), "LavaFire", {0.42f, 0.1f, 0.04f, 1.0f}, true);

    Object("SceneSoundManager")->AddComponent<game::SceneSoundManager>();
    Object("ThrowWeaponPool")->AddComponent<game::ThrowWeaponPool>();

    // The screen: the HUD, the fade cover over it and the popups over both.
    GameObject* uiRoot = Object("UI Root");
    uiRoot->AddComponent<engine::UIRoot>()->activeHeight = 720;
    Object("PopupManager", uiRoot)->AddComponent<game::PopupManager>();
    GameObject* fade = Object("SceneFade", uiRoot);
    fade->tag = "SceneFade";
    // Over the HUD, under the popups (from depth 10): the loading indicator and the stage-end
    // lucky box are asked while the cover is up.
    fade->AddComponent<engine::UIPanel>()->depth = 5;
    // The fade-out ends on the full cover image (white), so a stage starts from white too.
    ScreenSheet(fade, {1.0f, 1.0f, 1.0f, 1.0f});
    fade->AddComponent<game::SceneFadeInOut>();

    GameObject* spawn = Object("PlayerSpawnPosition");
    spawn->tag = "PlayerSpawnPosition";
    Object("SpawnLeft", spawn, {-4.0f, 1.0f, -26.0f});
    Object("SpawnRight", spawn, {4.0f, 1.0f, -26.0f});

    // Slow motion with its default clip and clips 1 (explosion) and 2 (death).
    if (auto slow = engine::Resources::Load<engine::Prefab>("Battle/SlowMotion")) slow->Instantiate();

    // The HUD.
    GameObject* hudObject = Object("InGameUIBase", uiRoot);
    hudObject->AddComponent<engine::UIPanel>()->depth = 1;
    auto* hud = hudObject->AddComponent<game::InGameUIBase>();
    BuildHud(*hudObject, *hud);

    // The start splash: its clip plays each time the splash is shown and ends by starting the battle.
    GameObject* splashObject = Object("StartSplash", hudObject);
    auto* splash = splashObject->AddComponent<game::SplashControl>();
    splash->prompts = game::InputTextPrompts();
    splashObject->AddComponent<engine::Animation>()->AddClip(StartSplashClip());
    // An invisible full-screen sheet over the HUD that swallows touches until the splash is over.
    splash->touchBlock = Object("TouchBlock", splashObject);
    auto* sheet = ScreenSheet(splash->touchBlock, {0.0f, 0.0f, 0.0f, 0.0f});
    sheet->depth = 50;
    sheet->raycastTarget = true;
    splash->explainObj = Object("Explain", hudObject);
    splash->explainObj->AddComponent<engine::UIAnchor>()->side = engine::UIAnchor::Side::Center;
    splash->explain = HudLabel(Object("Text", splash->explainObj, {0.0f, 120.0f, 0.0f}), 36);
    // Each message stays a few seconds, fades and clears the view; the banner is then rewound
    // for the next message.
    auto* fadeAway = splash->explain->gameObject()->AddComponent<engine::TweenAlpha>();
    fadeAway->from = 1.0f;
    fadeAway->to = 0.0f;
    fadeAway->delay = 3.5f;
    fadeAway->duration = 0.8f;
    fadeAway->SetEnabled(false);
    fadeAway->onFinished.Add([fadeAway, banner = splash->explainObj] {
        fadeAway->ResetToBeginning();
        banner->SetActive(false);
    });
    splash->explainTween = fadeAway;
    splash->explainObj->SetActive(false);

    // Exits at the far end of the arena, behind two doors; the pit of lava around the rim.
    auto* info = Object("BattleManagerInfo")->AddComponent<game::BattleManagerInfo>();
    info->inGameUIBase = hud;
    info->splash = splash;
    // The start message calls the next-stage portal the blue one.
    info->portal = Exit("Portal", {-5.0f, 0.0f, 26.0f}, kPortalBlue);
    info->portal->AddComponent<game::Portal>();
    info->portalOut = Exit("PortalOut", {5.0f, 0.0f, 26.0f}, {1.0f, 0.78f, 0.22f, 1.0f});
    info->portalOut->AddComponent<game::PortalOut>();
    info->portalEnd = Exit("PortalEnd", {0.0f, 0.0f, 26.0f}, {0.72f, 0.3f, 1.0f, 1.0f});
    info->portalEnd->AddComponent<game::Portal>();
    const glm::vec4 iron{0.3f, 0.27f, 0.25f, 1.0f};
    info->doorClose1 = Object("DoorClose1", nullptr, {-5.0f, 1.5f, 24.0f});
    Box(info->doorClose1, {4.0f, 3.0f, 0.5f}, false);
    Draw(info->doorClose1, engine::Mesh::Box({4.0f, 3.0f, 0.5f}), "Door", iron, false);
    info->doorClose2 = Object("DoorClose2", nullptr, {5.0f, 1.5f, 24.0f});
    Box(info->doorClose2, {4.0f, 3.0f, 0.5f}, false);
    Draw(info->doorClose2, engine::Mesh::Box({4.0f, 3.0f, 0.5f}), "Door", iron, false);
    // A sea of lava below the rim, there once the stage is over.
    info->lavaTrap = Object("LavaTrap", nullptr, {0.0f, -2.0f, 0.0f});
    Draw(info->lavaTrap, engine::Mesh::Plane({200.0f, 200.0f}), "Lava", {1.0f, 0.36f, 0.06f, 1.0f}, true);
    info->lavaTrap->SetActive(false);
    info->fadeEnd = Object("FadeEnd");
    info->fadeEnd->SetActive(false);
    info->deadZone = Object("DeadZone");
    info->deadZone->SetActive(false);
    info->deadZoneCOL = Object("DeadZoneCOL", info->deadZone, {0.0f, -6.0f, 0.0f});
    Box(info->deadZoneCOL, {200.0f, 4.0f, 200.0f}, true, "Default");
    info->deadZoneCOL->AddComponent<game::DeadZone>();

    auto* init = Object("GameInitializer")->AddComponent<game::GameInitializer>();
    init->battleManagerInfo = info;
    init->inGameBase = hud;
    init->startSplash = splashObject;
    for (const char* path : {"Sound/BGM/Battle1", "Sound/BGM/Battle2", "Sound/BGM/Battle3"})
        if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) init->bgms.push_back(clip);
    init->inGameBgm = Object("InGameBGM")->AddComponent<engine::AudioSource>();
    init->inGameBgm->loop = true;
    init->inGameBgm->playOnAwake = false;
    init->inGameBgm->volume = 0.6f;
    init->playerPrefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Player");
    init->monManagerPrefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/_MonsterManager");
}

}  // namespace

void RegisterMainScene() {
    RegisterRunTemplates();
    RegisterStageDressing();
    RegisterBattleMusic();
    engine::SceneManager::Register("Main", [] {
        engine::BuildScope build;
        BuildMain();
    });
}

}  // namespace content
