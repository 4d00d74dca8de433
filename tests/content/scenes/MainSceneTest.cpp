#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UISprite.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/units/ThrowWeaponPool.h"
#include "game/flow/LavaFire.h"
#include "game/flow/SkyCloud.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/popups/PopupManager.h"
#include "game/common/SceneFadeInOut.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::GameObject;

class MainSceneTest : public flow_test::FlowTest {};

// What an object and its children draw, inactive ones included.
std::vector<engine::MeshRenderer*> Looks(GameObject* go) {
    std::vector<engine::MeshRenderer*> out;
    go->GetComponentsInChildren<engine::MeshRenderer>(out, true);
    return out;
}

TEST_F(MainSceneTest, ExitsDoorsAndLavaCanBeSeenAndOnlyTheTriggersCollide) {
    ASSERT_TRUE(LoadMain(1));
    game::BattleManagerInfo* refs = info();
    const struct {
        const char* what;
        GameObject* go;
    } parts[] = {{"portal", refs->portal},         {"portalOut", refs->portalOut},   {"portalEnd", refs->portalEnd},
                 {"doorClose1", refs->doorClose1}, {"doorClose2", refs->doorClose2}, {"lavaTrap", refs->lavaTrap}};
    for (const auto& part : parts) {
        ASSERT_TRUE(part.go) << part.what;
        const auto looks = Looks(part.go);
        ASSERT_FALSE(looks.empty()) << part.what << " draws nothing";
        for (auto* look : looks) {
            EXPECT_TRUE(look->mesh) << part.what;
            EXPECT_TRUE(look->sharedMaterial()) << part.what;
        }
    }
    // A gate's look must not stand between the player and its trigger.
    for (GameObject* exit : {refs->portal, refs->portalOut, refs->portalEnd}) {
        std::vector<engine::Collider*> colliders;
        exit->GetComponentsInChildren<engine::Collider>(colliders, true);
        for (auto* c : colliders) EXPECT_TRUE(c->isTrigger) << exit->name << "/" << c->gameObject()->name;
    }
    // The start message sends the player into "the blue portal": it is the blue one of the two.
    auto gateColour = [](GameObject* exit) {
        glm::vec4 brightest{0.0f};
        for (auto* look : Looks(exit)) {
            const glm::vec4 c = look->sharedMaterial()->color;
            if (c.r + c.g + c.b > brightest.r + brightest.g + brightest.b) brightest = c;
        }
        return brightest;
    };
    const glm::vec4 next = gateColour(refs->portal), out = gateColour(refs->portalOut);
    EXPECT_GT(next.b, next.r + 0.3f);
    EXPECT_LT(out.b, out.r);
}

TEST_F(MainSceneTest, TheSceneCarriesItsThrowWeaponPool) {
    ASSERT_TRUE(LoadMain(1));
    game::ThrowWeaponPool* pool = game::ThrowWeaponPool::instance();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->gameObject()->scene(), &engine::SceneManager::GetActiveScene());
}

// The next-stage portal fades the cover out and the next stage's cover fades in from where the
// old one stopped: no cut to another colour at the reload.
TEST_F(MainSceneTest, TheStageChangeFadesOutAndInOverOneColour) {
    ASSERT_TRUE(LoadMain(1));
    RunFor(2.5);
    bm()->EndStage();
    engine::Ref<GameObject> oldCover(GameObject::FindWithTag("SceneFade"));
    ASSERT_TRUE(oldCover.Get());
    MovePlayer(info()->portal->transform()->position());
    glm::vec4 last{0.0f};
    for (int i = 0; i < 600 && oldCover.Get(); ++i) {
        last = oldCover.Get()->GetComponent<engine::UISprite>()->color;
        Step();
    }
    ASSERT_FALSE(oldCover.Get()) << "the stage did not move on";
    EXPECT_GE(last.a, 0.9f);
    GameObject* cover = GameObject::FindWithTag("SceneFade");
    ASSERT_TRUE(cover);
    const glm::vec4 first = cover->GetComponent<engine::UISprite>()->color;
    EXPECT_GE(first.a, 0.9f);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(first[c], last[c], 0.1f) << "channel " << c;
}

// Ground patches and spawn marks are flat things on the floor: drawn under its top they vanish.
TEST_F(MainSceneTest, FlatDressingLiesOnTopOfTheFloorAndTheFloorOnItsCollider) {
    ASSERT_TRUE(LoadMain(1));
    auto* stage = engine::FindObjectOfType<game::Stage>();
    ASSERT_TRUE(stage && stage->mapRound && stage->mapRound->mesh);
    auto topOf = [](engine::MeshRenderer* r) {
        return r->transform()->position().y + r->mesh->bounds.max().y * r->transform()->lossyScale().y;
    };
    const float floorTop = topOf(stage->mapRound);
    // The body stands where the floor is drawn.
    auto* ground = stage->mapRound->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(ground);
    const float solidTop = ground->transform()->position().y + ground->center.y + ground->size.y * 0.5f;
    EXPECT_NEAR(solidTop, floorTop, 0.02f);

    int flat = 0;
    for (const char* name : {"Patch0", "Patch1", "Patch2", "Patch3", "Marker"}) {
        std::vector<GameObject*> found;
        engine::Engine::Current()->ForEachRoot([&](GameObject* root) {
            std::vector<engine::MeshRenderer*> all;
            root->GetComponentsInChildren<engine::MeshRenderer>(all, true);
            for (auto* r : all)
                if (r->gameObject()->name == name) found.push_back(r->gameObject());
        });
        ASSERT_FALSE(found.empty()) << name;
        for (GameObject* go : found) {
            EXPECT_GT(topOf(go->GetComponent<engine::MeshRenderer>()), floorTop + 0.005f) << name;
            ++flat;
        }
    }
    EXPECT_GE(flat, 4 + 7);
}

// While the start splash plays, touches anywhere land on its touch block and go no further.
TEST_F(MainSceneTest, TheStartSplashBlocksTouchesUntilItEnds) {
    ASSERT_TRUE(LoadMain(1));
    GameObject* block = splash()->touchBlock;
    ASSERT_TRUE(block && block->activeInHierarchy());
    Step(1.0 / 60.0, 2);  // the loading indicator goes the frame after it is popped
    const glm::vec2 points[] = {{engine::Screen::width * 0.5f, engine::Screen::height * 0.5f},
                                {10.0f, 10.0f},
                                {engine::Screen::width - 10.0f, engine::Screen::height - 10.0f}};
    for (const glm::vec2& at : points) {
        engine::UIWidget* hit = engine::UITouchDispatcher::Raycast(at);
        ASSERT_TRUE(hit) << at.x << "," << at.y;
        EXPECT_EQ(hit->gameObject(), block) << at.x << "," << at.y;
    }
    RunFor(2.5);
    ASSERT_TRUE(bm()->onPlaying);
    engine::UIWidget* hit = engine::UITouchDispatcher::Raycast(points[0]);
    EXPECT_TRUE(!hit || hit->gameObject() != block);
}

// The lava sheet and the clouds follow the viewer; the sheet keeps its fixed height, which the
// scene must put below the floor.
TEST_F(MainSceneTest, TheLavaSheetLiesBelowTheFloorAndTheSkyHasClouds) {
    ASSERT_TRUE(LoadMain(1));
    Step();
    auto* stage = engine::FindObjectOfType<game::Stage>();
    const float floorTop = stage->mapRound->transform()->position().y + stage->mapRound->mesh->bounds.max().y;
    auto* lava = engine::FindObjectOfType<game::LavaFire>();
    ASSERT_TRUE(lava);
    const auto sheets = Looks(lava->gameObject());
    ASSERT_FALSE(sheets.empty());
    for (auto* sheet : sheets) EXPECT_LT(sheet->transform()->position().y, floorTop - 1.0f);
    auto* sky = engine::FindObjectOfType<game::SkyCloud>();
    ASSERT_TRUE(sky);
    EXPECT_FALSE(Looks(sky->gameObject()).empty());
    for (auto* cloud : Looks(sky->gameObject())) EXPECT_GT(cloud->transform()->position().y, 20.0f);
}

// What a popup asks while the cover is up (the loading indicator, the lucky box at the end of a
// tenth stage's fade-out) must be drawn over the cover, or it is there unseen.
TEST_F(MainSceneTest, PopupsShowOverTheFadeCover) {
    auto depthOf = [](GameObject* go) { return go->GetComponent<engine::UIPanel>()->depth; };
    game::SecurityPlayerPrefs::SetInt(game::PrefsKey::LastOpenStage, 10);
    game::Stage::nowStageGrade = 10;
    game::TorvaneSceneManager::LoadSceneAsync("Main");
    Step(1.0 / 60.0, 3);
    GameObject* cover = GameObject::FindWithTag("SceneFade");
    ASSERT_TRUE(cover);
    GameObject* loading = game::PopupManager::instance->GetPopup("Popup LoadingIndicator");
    ASSERT_TRUE(loading);
    EXPECT_GT(depthOf(loading), depthOf(cover));

    ASSERT_TRUE(WaitForLoad());
    RunFor(2.5);
    bm()->EndStage();
    MovePlayer(info()->portal->transform()->position());
    GameObject* box = nullptr;
    for (int i = 0; i < 300 && !box; ++i) {
        Step();
        box = game::PopupManager::instance->GetPopup("Popup MessageBoxIMG");
    }
    ASSERT_TRUE(box) << "no lucky box at the end of a first clear of stage 10";
    cover = GameObject::FindWithTag("SceneFade");
    EXPECT_TRUE(cover->GetComponent<game::SceneFadeInOut>()->coverShown);
    EXPECT_GT(depthOf(box), depthOf(cover));
}

// The message banner shows each message for a while and then clears the view; a later message
// shows again in full.
TEST_F(MainSceneTest, TheMessageBannerShowsEachMessageAndThenClears) {
    ASSERT_TRUE(LoadMain(1));
    RunFor(2.5);
    ASSERT_TRUE(bm()->onPlaying);
    game::SplashControl* banner = splash();
    ASSERT_TRUE(banner->explainObj && banner->explain);
    EXPECT_TRUE(banner->explainObj->activeInHierarchy());
    EXPECT_GT(banner->explain->color.a, 0.9f);
    RunFor(8.0);
    EXPECT_FALSE(banner->explainObj->activeInHierarchy()) << "the start message never went away";

    bm()->EndStage();
    Step();
    EXPECT_TRUE(banner->explainObj->activeInHierarchy());
    EXPECT_GT(banner->explain->color.a, 0.9f) << "the exit message is not shown";
    EXPECT_EQ(banner->explainKey, "Msg_OpenPortalFirst");
    RunFor(8.0);
    EXPECT_FALSE(banner->explainObj->activeInHierarchy());
}

}  // namespace
