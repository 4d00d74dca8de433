/*
 * Exercises loading by path: text files under a test content folder, and objects or plain data
 * that a registered function builds on demand. Repeated loads must give the same object until
 * UnloadUnusedAssets drops what nobody outside the cache holds, after which a load builds it
 * again. The tests tell these cases apart by comparing pointers and counting builds. The fixture
 * points the content directory at the test data and back again afterwards. The last test leaves
 * resources aside and checks the pause notices that behaviours receive.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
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
        // Points back to the game's own content, so that tests run later do not read from the test
        // data.
        SetContentDirectory(testing_support::SourceContentDir());
        EngineTest::TearDown();
    }
};

TEST_F(ResourcesTest, TextAssetsByPathWithoutExtensionAndFolders) {
    auto t = Resources::Load<TextAsset>("Texts/greeting");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "hello");
    EXPECT_EQ(t->name, "greeting");
    // Comparing the shared pointers asks for the same object, not merely for equal text.
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/greeting"), t);  // read once
    auto all = Resources::LoadAll<TextAsset>("Texts");
    ASSERT_EQ(all.size(), 2u);
    // Subfolders are searched too. Texts/Sub/table precedes Texts/greeting, as in byte order,
    // where a capital S (83) comes before a small g (103).
    EXPECT_EQ(all[0]->path, "Texts/Sub/table");
    // The game's bundle folder is the content folder.
    auto bundled = Resources::Load<TextAsset>("Assetbundle/Texts/greeting");
    ASSERT_TRUE(bundled);
    EXPECT_EQ(bundled->text, "hello");
    // The path stays as it was asked for, with the bundle prefix, although the text comes from the
    // same folder.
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
        // The outer function makes the prefab, while the inner one fills in the root of an
        // instance, so each crate gets a lid of its own.
        return std::make_shared<Prefab>("Crate", [](GameObject& root) {
            GameObject::Create("Lid", root.transform());
            root.tag = "Item";
        });
    });
    auto prefab = Resources::Load<Prefab>("Prefabs/Crate");
    ASSERT_TRUE(prefab);
    GameObject* a = prefab->Instantiate();
    // glm takes w first, so this quaternion is the identity: no rotation.
    GameObject* b = prefab->Instantiate({0, 1, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->transform()->Find("Lid"));
    EXPECT_NE(a->transform()->Find("Lid"), b->transform()->Find("Lid"));
    EXPECT_EQ(b->tag, "Item");
    EXPECT_FALSE(Resources::Load<Prefab>("Prefabs/Missing"));
    EXPECT_EQ(Resources::LoadAll<Prefab>("Prefabs").size(), 1u);
}

TEST_F(ResourcesTest, UnloadKeepsWhatIsHeldAndDropsWhatNobodyHolds) {
    std::map<std::string, int> builds;
    for (const char* path : {"Textures/held", "Textures/loose", "Textures/underMaterial"}) {
        // The path is captured by value because the factories run after the loop variable has
        // gone; the counter is shared by reference.
        Resources::Register<Texture>(path, [&builds, path] {
            ++builds[path];
            return std::make_shared<Texture>(2, 2, path);
        });
    }
    // A cached material is the only holder of its texture: both go in one unload.
    Resources::Register<Material>("Materials/crate", [] {
        auto m = std::make_shared<Material>("crate", glm::vec4(1.0f));
        // This factory loads another asset while its own load is under way.
        m->mainTexture = Resources::Load<Texture>("Textures/underMaterial");
        return m;
    });
    auto held = Resources::Load<Texture>("Textures/held");
    // The loaded pointer is a temporary, so after this statement the test itself holds no strong
    // reference.
    std::weak_ptr<Texture> loose = Resources::Load<Texture>("Textures/loose");
    std::weak_ptr<Material> crate = Resources::Load<Material>("Materials/crate");
    auto heldText = Resources::Load<TextAsset>("Texts/greeting");
    std::weak_ptr<TextAsset> looseText = Resources::Load<TextAsset>("Texts/Sub/table");
    ASSERT_TRUE(held && !loose.expired() && !crate.expired() && heldText && !looseText.expired());

    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(loose.expired());
    EXPECT_TRUE(crate.expired());
    EXPECT_TRUE(looseText.expired());
    EXPECT_EQ(Resources::Load<Texture>("Textures/held"), held);  // the same texture, not a second copy
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/greeting"), heldText);
    EXPECT_TRUE(Resources::Load<Texture>("Textures/loose"));
    EXPECT_TRUE(Resources::Load<Material>("Materials/crate"));
    // The held texture was never dropped, so it was built once. The loose one was built before and
    // after the unload. The one under the material was built with each of the two crates, which
    // shows that it went together with the first.
    EXPECT_EQ(builds,
              (std::map<std::string, int>{{"Textures/held", 1}, {"Textures/loose", 2}, {"Textures/underMaterial", 2}}));
}

TEST_F(ResourcesTest, DataTemplatesAreReadAsDataWithoutInstantiating) {
    struct EffectSetup {
        std::string pathMuzzleFire;
        std::string pathEjectionBullet;
    };
    int builds = 0;
    Resources::RegisterData<EffectSetup>("Weapons/AR_Rifle/WeaponEffectSetup", [&builds] {
        ++builds;
        return EffectSetup{"Effects/MuzzleFire", ""};
    });
    // Data can also be registered as a finished value instead of a function.
    Resources::RegisterData("Weapons/PT_Pistol/WeaponEffectSetup", EffectSetup{"Effects/MuzzleSmall", "Effects/Shell"});

    auto setup = Resources::LoadData<EffectSetup>("Weapons/AR_Rifle/WeaponEffectSetup");
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->pathMuzzleFire, "Effects/MuzzleFire");
    EXPECT_TRUE(setup->pathEjectionBullet.empty());
    EXPECT_EQ(Resources::LoadData<EffectSetup>("Weapons/AR_Rifle/WeaponEffectSetup"), setup);
    EXPECT_EQ(builds, 1);  // built once
    EXPECT_EQ(Resources::LoadData<EffectSetup>("Weapons/PT_Pistol/WeaponEffectSetup")->pathEjectionBullet,
              "Effects/Shell");
    EXPECT_TRUE(Resources::Exists("Weapons/PT_Pistol/WeaponEffectSetup"));
    int objects = 0;
    engine->ForEachRoot([&objects](GameObject*) { ++objects; });
    EXPECT_EQ(objects, 0);  // reading data builds no scene objects

    // A missing set-up, one of another type, or the path asked for as an object: empty results.
    EXPECT_FALSE(Resources::LoadData<EffectSetup>("Weapons/Missing/WeaponEffectSetup"));
    // The type has to match as well as the path: a set-up is not found as a string.
    EXPECT_FALSE(Resources::LoadData<std::string>("Weapons/AR_Rifle/WeaponEffectSetup"));
    EXPECT_FALSE(Resources::Load<EffectSetup>("Weapons/AR_Rifle/WeaponEffectSetup"));
    EXPECT_FALSE(Resources::Load<Prefab>("Weapons/AR_Rifle/WeaponEffectSetup"));
}

TEST_F(ResourcesTest, PauseAndResumeReachRunningBehaviours) {
    struct Pausable : Behaviour {
        std::vector<bool> seen;
        // Keeps the notices in order, so a repeated pause that got through would show as a second
        // true.
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto* p = GameObject::Create("p")->AddComponent<Pausable>();
    Application::Pause();
    Application::Pause();  // repeated notices collapse
    Application::Resume();
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace
