/*
 * Builds small scenes by hand and checks what the stage, lighting, sky, lava and prefab-loading
 * components make of them. A component's fields are filled in while an engine::BuildScope is open,
 * and the component acts on them when the scope closes, so the checks come after the closing brace
 * or after Dress returns. Work that belongs to a frame, such as a scene load or following the
 * camera, needs a Step() first. The grade, the chosen row, the render settings and the shader
 * textures are global state, so each test sets what it depends on before it builds.
 */
#include <gmock/gmock.h>

#include "content/RegisterAll.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/data/DataTable.h"
#include "game/flow/LavaFire.h"
#include "game/flow/LoadPrefab.h"
#include "game/flow/RenderSettingsController.h"
#include "game/flow/SkyCloud.h"
#include "game/flow/Stage.h"
#include "game/common/TorvaneSceneManager.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using game::Stage;
using ::testing::HasSubstr;
using RS = engine::RenderSettings;

class StageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterAll();
    }
    // A battle scene's stage object dressed for `grade`.
    Stage* Dress(int grade) {
        // The grade must be set before the build ends, because that is when the stage looks up its
        // row. mapRound is likewise assigned while the scope is still open. The scope closes as
        // Dress returns, so a ContentError from the table leaves through Dress to its caller.
        Stage::nowStageGrade = grade;
        engine::BuildScope build;
        GameObject* go = GameObject::Create("Stage");
        auto* stage = go->AddComponent<Stage>();
        stage->mapRound = GameObject::Create("MapRound", go->transform())->AddComponent<engine::MeshRenderer>();
        return stage;
    }
};

TEST_F(StageTest, RowDressesTheArenaAndSkipsNone) {
    struct Case {
        int grade;
        const char* ground;
        // Names of objects that must, or must not, be in the scene once it is dressed. Grade 10
        // has no obstacle and no barricade, grade 11 has both.
        std::vector<const char*> present, absent;
    };
    const Case cases[] = {
        {10,
         "Ground_Meadow",
         {"RenderSet_Meadow", "DecoGround_Meadow", "DecoOut_Meadow"},
         {"Obstacle_Meadow", "Barricade_Meadow"}},
        {11, "Ground_Meadow", {"RenderSet_Meadow", "Obstacle_Meadow", "DecoGround_Meadow", "Barricade_Meadow"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        Stage* stage = Dress(c.grade);
        ASSERT_TRUE(Stage::nowStageRow);
        EXPECT_EQ(Stage::nowStageRow->grade(), c.grade);
        ASSERT_TRUE(stage->mapRound->sharedMaterial());
        EXPECT_EQ(stage->mapRound->sharedMaterial()->name, c.ground);
        for (const char* name : c.present) EXPECT_TRUE(GameObject::Find(name)) << name;
        for (const char* name : c.absent) EXPECT_FALSE(GameObject::Find(name)) << name;
        EXPECT_TRUE(game::RenderSettingsController::instance());
        EXPECT_TRUE(RS::fog);
        EXPECT_EQ(RS::fogMode, RS::FogMode::Linear);
        // Loading an empty scene removes the objects of this case. Without it, RenderSet_Meadow
        // from grade 10 would still be found by name at grade 11, and the check would pass without
        // the second stage having made anything.
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadSceneAsync("Empty");
        Step();
    }
    // Past the last stage the endless row dresses the scene.
    Dress(150);
    EXPECT_EQ(Stage::nowStageRow->grade(), 101);
}

TEST_F(StageTest, TemplateTheTableNamesButNobodyBuiltIsAContentError) {
    // Dropping the registered templates leaves the table naming things that cannot be loaded. No
    // BuildScope is open here, so the stage is set up inside AddComponent and the error comes
    // straight out of that call.
    engine::Resources::Clear();
    Stage::nowStageGrade = 1;
    GameObject* go = GameObject::Create("Stage");
    EXPECT_THROW(go->AddComponent<Stage>(), engine::ContentError);
}

// The stage table is read when the battle scene's build ends; what is wrong with it reaches
// whoever built the scene as a content error naming the table.
TEST_F(StageTest, ABrokenOrShortStageTableFailsTheBuild) {
    // Replaces the stage table with the given text. The parsed table has to be cleared as well, or
    // the next build would go on using the rows read earlier.
    auto serve = [](std::string text) {
        game::DataTable::Clear();
        engine::Resources::Register<engine::TextAsset>("Assetbundle/DataTable/stage", [text = std::move(text)] {
            auto t = std::make_shared<engine::TextAsset>();
            t->text = text;
            return t;
        });
    };
    // Turns the outcome of a build into text, so that success and failure are compared in the same
    // way. A build that goes through gives "no ContentError".
    auto buildError = [this](int grade) -> std::string {
        try {
            Dress(grade);
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return "no ContentError";
    };
    serve("<data-set>\n<record grade=\"1\"\n</data-set>");
    EXPECT_THAT(buildError(1), HasSubstr("DataTable/stage.xml: not well-formed XML at line 3"));
    // A later build works: the failed one left no build open.
    serve(R"(<data-set><record grade="7" ground_material="Ground_Meadow" StageObstacle="none"
             StagedecoGround="none" StageBarricade="none" StagedecoOut="none" renderset="RenderSet_Meadow"/></data-set>)");
    // The table now holds grade 7 alone. Grade 8 must be reported by number instead of being
    // dressed with the one row there is.
    EXPECT_EQ(buildError(8), "DataTable/stage.xml: no row for stage 8");
    EXPECT_EQ(buildError(7), "no ContentError");
    EXPECT_EQ(Stage::nowStageRow->grade(), 7);
    // Drops the one-row table so that it is not carried over into later tests.
    game::DataTable::Clear();
}

TEST_F(StageTest, LightingTemplatePushesItsValuesAndTextures) {
    auto cube = std::make_shared<engine::Texture>(1, 1, "cube");
    GameObject* go = GameObject::Create("Lighting");
    {
        // The scope holds the controller back until its values are set; the checks below read the
        // global settings as soon as it has closed.
        engine::BuildScope build;
        auto* rs = go->AddComponent<game::RenderSettingsController>();
        rs->fogDensity = 0.05f;
        rs->linearFogEnd = 120.0f;
        rs->cubeMap = cube;
    }
    EXPECT_FLOAT_EQ(RS::fogDensity, 0.05f);
    EXPECT_FLOAT_EQ(RS::fogEndDistance, 120.0f);
    EXPECT_EQ(RS::ambientMode, RS::AmbientMode::Flat);
    // Nothing above sets the ambient colour, so this red of 195 / 255, about 0.765, is the
    // controller's own default. In the same way no _MatCap texture is given, and the global one
    // stays null.
    EXPECT_FLOAT_EQ(RS::ambientLight.r, 195.0f / 255.0f);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_CubeMap"), cube);
    EXPECT_EQ(engine::Shader::GetGlobalTexture("_MatCap"), nullptr);
}

TEST_F(StageTest, SkyFollowsTheCameraAndLavaKeepsItsHeight) {
    auto* sky = GameObject::Create("Sky")->AddComponent<game::SkyCloud>();
    auto* lava = GameObject::Create("Lava")->AddComponent<game::LavaFire>();
    Step();
    EXPECT_EQ(lava->transform()->localPosition, glm::vec3(0.0f));  // no camera: nothing moves
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({3.0f, 40.0f, -7.0f});
    Step();
    EXPECT_EQ(sky->transform()->localPosition, glm::vec3(3.0f, 40.0f, -7.0f));
    // The sky takes all three camera coordinates, the lava only x and z. Its height is 8 although
    // the camera is at 40, and it was still 0 in the step without a camera.
    EXPECT_EQ(lava->transform()->localPosition, glm::vec3(3.0f, 8.0f, -7.0f));
}

TEST_F(StageTest, LoadPrefabPlacesItsTemplateUnderItselfOnce) {
    engine::Resources::Register<engine::Prefab>("Test/Crate", [] {
        return std::make_shared<engine::Prefab>("Crate", [](GameObject& root) {
            // A position and scale unlike the defaults, so that the zero and one expected below
            // can only come from the loader resetting them.
            root.transform()->localPosition = {5.0f, 5.0f, 5.0f};
            root.transform()->localScale = glm::vec3(3.0f);
        });
    });
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    game::LoadPrefab* loader = nullptr;
    {
        engine::BuildScope build;
        loader = holder->AddComponent<game::LoadPrefab>();
        loader->path = "Test/Crate";
    }
    // The instance is there as soon as the scope closes. The component itself goes away in the
    // next step and leaves its single child behind, so the template is not placed a second time.
    ASSERT_TRUE(loader->go);
    EXPECT_EQ(loader->go->transform()->parent(), holder->transform());
    EXPECT_EQ(loader->go->transform()->localPosition, glm::vec3(0.0f));
    EXPECT_EQ(loader->go->transform()->localScale, glm::vec3(1.0f));
    Step();
    EXPECT_FALSE(holder->GetComponent<game::LoadPrefab>());
    EXPECT_EQ(holder->transform()->childCount(), 1);

    GameObject* empty = GameObject::Create("Empty");
    {
        engine::BuildScope build;
        // Nothing is registered under this path. The loader then throws nothing, adds no child and
        // stays on its object.
        empty->AddComponent<game::LoadPrefab>()->path = "Test/Missing";
    }
    Step();
    EXPECT_TRUE(empty->GetComponent<game::LoadPrefab>());
    EXPECT_EQ(empty->transform()->childCount(), 0);
}

TEST_F(StageTest, SceneChangesRememberTheSceneBefore) {
    engine::SceneManager::Register("A", [] {});
    engine::SceneManager::Register("B", [] {});
    game::TorvaneSceneManager::LoadSceneAsync("A");
    Step();
    game::TorvaneSceneManager::LoadSceneAsync("B");
    // PreviousScene changes when the load is requested, while the active scene changes only in the
    // following Step().
    EXPECT_EQ(game::TorvaneSceneManager::PreviousScene, "A");
    Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "B");
}

}  // namespace
