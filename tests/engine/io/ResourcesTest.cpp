#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ResourcesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetContentDirectory(std::string(TORVANE_SOURCE_DIR) + "/tests/data/resources");
    }
    void TearDown() override {
        SetContentDirectory(testing_support::SourceContentDir());
        EngineTest::TearDown();
    }
};

TEST_F(ResourcesTest, TextAssetsByPathWithoutExtensionAndFolders) {
    auto t = Resources::Load<TextAsset>("Texts/greeting");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "hello");
    EXPECT_EQ(t->name, "greeting");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/greeting"), t);  // read once
    auto all = Resources::LoadAll<TextAsset>("Texts");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->path, "Texts/Sub/table");
    // The game's bundle folder is the content folder.
    auto bundled = Resources::Load<TextAsset>("Assetbundle/Texts/greeting");
    ASSERT_TRUE(bundled);
    EXPECT_EQ(bundled->text, "hello");
    EXPECT_EQ(bundled->path, "Assetbundle/Texts/greeting");
    auto bundledAll = Resources::LoadAll<TextAsset>("Assetbundle/Texts");
    ASSERT_EQ(bundledAll.size(), 2u);
    EXPECT_EQ(bundledAll[1]->path, "Assetbundle/Texts/greeting");
    // Missing or escaping paths are empty results, not crashes.
    for (const char* bad : {"Texts/missing", "", "../resources/Texts/greeting", "/etc/hostname", "Texts/../../x"})
        EXPECT_FALSE(Resources::Load<TextAsset>(bad)) << bad;
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Nothing").empty());
}

TEST_F(ResourcesTest, TemplatesBuildAFreshTreeEachTime) {
    Resources::Register<Prefab>("Prefabs/Crate", [] {
        return std::make_shared<Prefab>("Crate", [](GameObject& root) {
            GameObject::Create("Lid", root.transform());
            root.tag = "Item";
        });
    });
    auto prefab = Resources::Load<Prefab>("Prefabs/Crate");
    ASSERT_TRUE(prefab);
    GameObject* a = prefab->Instantiate();
    GameObject* b = prefab->Instantiate({0, 1, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->transform()->Find("Lid"));
    EXPECT_NE(a->transform()->Find("Lid"), b->transform()->Find("Lid"));
    EXPECT_EQ(b->tag, "Item");
    EXPECT_FALSE(Resources::Load<Prefab>("Prefabs/Missing"));
    EXPECT_EQ(Resources::LoadAll<Prefab>("Prefabs").size(), 1u);
}

TEST_F(ResourcesTest, PauseAndResumeReachRunningBehaviours) {
    struct Pausable : Behaviour {
        std::vector<bool> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto* p = GameObject::Create("p")->AddComponent<Pausable>();
    Application::Pause();
    Application::Pause();  // repeated notices collapse
    Application::Resume();
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace
