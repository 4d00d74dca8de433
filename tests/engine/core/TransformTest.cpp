/*
 * Checks transform maths and hierarchy through the engine fixture, then random numbers, layer
 * names and application services as plain tests. The transform tests write local fields directly
 * and read world values back, which have to reflect the whole parent chain at that moment. The
 * later tests touch process-wide state, such as the random seed, the layer table and environment
 * variables, so the random tests seed first and the data folder test puts the environment back.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

class Transforms : public testing_support::EngineTest {};

TEST_F(Transforms, EulerAnglesRoundTripAndFollowTheAxisConventions) {
    // Yaw 90 turns forward (+Z) to the right (+X); pitch 90 looks down.
    ExpectNear(Quaternion::Euler(0, 90, 0) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * glm::vec3(0, 0, 1), {0, -1, 0});
    // The angles must come back in the form given, so 350 returns as 350 and not as -10. The
    // tolerance is 0.01 degrees.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 0, 0), glm::vec3(45, 270, 5), glm::vec3(0, 0, 180)})
        ExpectNear(Quaternion::ToEuler(Quaternion::Euler(e)), e, 1e-2f);
}

TEST_F(Transforms, HierarchySpacesAndReparenting) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->localScale = glm::vec3(2.0f);
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->localPosition = {0, 0, 1};

    // The parent scales (0,0,1) to (0,0,2), yaw 90 turns that to (2,0,0), and its position adds 10
    // to x. InverseTransformPoint undoes these steps in reverse order.
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(parent->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    ExpectNear(child->transform()->forward(), {1, 0, 0});
    // A direction is only rotated: neither the parent's scale of 2 nor its position shows in the
    // result.
    ExpectNear(parent->transform()->TransformDirection({0, 0, 1}), {1, 0, 0});

    child->transform()->SetParent(nullptr);  // world pose stays
    ExpectNear(child->transform()->position(), {12, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
    EXPECT_EQ(parent->transform()->childCount(), 0);

    // As a root the child's local position had become its world position (12,0,0); passing false
    // keeps those numbers and lets the world position change instead.
    child->transform()->SetParent(parent->transform(), false);  // local pose stays
    ExpectNear(child->transform()->localPosition, {12, 0, 0});
}

TEST_F(Transforms, WorldValuesFollowEveryChangeUpTheChain) {
    // Local fields are written directly; world values read in between must never be stale.
    auto* top = GameObject::Create("top");
    auto* mid = GameObject::Create("mid", top->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    leaf->transform()->localPosition = {0, 0, 1};
    ExpectNear(leaf->transform()->position(), {0, 0, 1});
    top->transform()->localPosition = {5, 0, 0};
    ExpectNear(leaf->transform()->position(), {5, 0, 1});
    mid->transform()->localRotation = Quaternion::Euler(0, 90, 0);
    // mid turns the leaf's (0,0,1) into (1,0,0), and top's position adds 5 to x.
    ExpectNear(leaf->transform()->position(), {6, 0, 0});
    ExpectNear(leaf->transform()->forward(), {1, 0, 0});
    top->transform()->localScale = {2, 2, 2};
    // top's scale doubles the turned offset (1,0,0) to (2,0,0) before its position adds 5, giving
    // 7.
    ExpectNear(leaf->transform()->position(), {7, 0, 0});
    ExpectNear(leaf->transform()->lossyScale(), {2, 2, 2});
    ExpectNear(leaf->transform()->InverseTransformPoint({7, 0, 0}), {0, 0, 0});
    top->transform()->localScale = {1, 1, 1};
    // With the scale back at 1 the leaf stands at (6,0,0), so the point is 1 along its forward
    // axis; an inverse kept from the check before would still give the origin.
    ExpectNear(leaf->transform()->InverseTransformPoint({7, 0, 0}), {0, 0, 1});

    // Moved to another parent, with and without keeping its place.
    auto* other = GameObject::Create("other");
    other->transform()->localPosition = {0, 3, 0};
    leaf->transform()->SetParent(other->transform(), false);
    // Only the leaf's own local values and the new parent apply now: (0,0,1) plus 3 in y. The turn
    // came from mid, so forward is +Z again.
    ExpectNear(leaf->transform()->position(), {0, 3, 1});
    ExpectNear(leaf->transform()->forward(), {0, 0, 1});
    leaf->transform()->SetParent(mid->transform());
    ExpectNear(leaf->transform()->position(), {0, 3, 1});
    other->transform()->localPosition = {0, 0, 0};
    ExpectNear(leaf->transform()->position(), {0, 3, 1});
}

TEST_F(Transforms, LookAtFacesTheTarget) {
    auto* a = GameObject::Create("a");
    a->transform()->localPosition = {1, 2, 3};
    a->transform()->LookAt(glm::vec3(1, 2, 3) + glm::vec3(-5, 0, 0));
    ExpectNear(a->transform()->forward(), {-1, 0, 0});
    ExpectNear(a->transform()->up(), {0, 1, 0});
    // The view direction is parallel to the up axis here, so up gives no sideways direction to
    // build the rotation from.
    a->transform()->LookAt(glm::vec3(1, 12, 3));  // straight up: still a valid rotation
    ExpectNear(a->transform()->forward(), {0, 1, 0});
}

TEST_F(Transforms, FindTakesPathsAndBareNamesThroughDescendants) {
    auto* rig = GameObject::Create("Player");
    auto* camera = GameObject::Create("FPSCamera", rig->transform());
    auto* view = GameObject::Create("WeaponView", camera->transform());
    auto* legs = GameObject::Create("Legs", view->transform());
    // Created after the deeper Legs, so a depth-first search in creation order would meet the
    // wrong one first.
    auto* nearLegs = GameObject::Create("Legs", rig->transform());  // a namesake nearer the top
    struct Case {
        const char* path;
        Transform* found;
    } cases[] = {
        {"FPSCamera/WeaponView/Legs", legs->transform()},  // a path follows children exactly
        {"WeaponView", view->transform()},                 // a bare name in a grandchild
        {"Legs", nearLegs->transform()},                   // the nearest of two namesakes
        {"FPSCamera/Legs", nullptr},                       // a path does not skip levels
        {"Missing", nullptr},
        {"Player", nullptr},  // the object itself is not its descendant
    };
    for (const auto& c : cases) EXPECT_EQ(rig->transform()->Find(c.path), c.found) << c.path;
}

TEST(RandomRanges, IntegerRangesExcludeTheMaximumFloatRangesIncludeIt) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // Same seed, same run.
    Random::InitState(99);
    int a = Random::Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(RandomRanges, RotationsAreUnitAndPointsStayInTheirShapes) {
    Random::InitState(11);
    for (int i = 0; i < 500; ++i) {
        glm::quat q = Random::rotation();
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-4f) << i;
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-4f) << i;
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-5f) << i;
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-5f) << i;
    }
}

TEST(Layers, NamesAndNumbers) {
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_EQ(LayerMask::LayerToName(10), "Level");
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // Bits 8 and 11 make 256 + 2048 = 2304; the unknown name adds no bit and does not spoil the
    // mask.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Bullet", "Nope"}), (1u << 8) | (1u << 11));
    LayerMask::Define(20, "Item");
    EXPECT_EQ(LayerMask::NameToLayer("Item"), 20);
}

TEST(ApplicationServices, LocaleAndUrlRules) {
    struct L {
        const char* locale;
        SystemLanguage lang;
    };
    for (L c : {L{"ko_KR.UTF-8", SystemLanguage::Korean}, L{"C", SystemLanguage::English},
                L{"ja_JP", SystemLanguage::Japanese}, L{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
                L{"ru_RU.UTF-8", SystemLanguage::Russian}, L{"xx_YY", SystemLanguage::Unknown}})
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.lang) << c.locale;
    struct U {
        const char* url;
        bool ok;
    };
    // The scheme alone does not decide: an https address followed by shell text is refused, as are
    // a command-line option and the file and javascript schemes.
    for (U c :
         {U{"https://example.com/page?a=1", true}, U{"mailto:team@example.com", true}, U{"file:///etc/passwd", false},
          U{"https://x.com/; rm -rf ~", false}, U{"--help", false}, U{"javascript:alert(1)", false}})
        EXPECT_EQ(Application::IsOpenableUrl(c.url), c.ok) << c.url;
}

// The data folder: the override, then TORVANE_DATA_DIR, then XDG_DATA_HOME when absolute (a
// relative one is invalid and would follow the working folder), then HOME.
TEST(ApplicationServices, DataFolderFollowsTheOverrideTheEnvironmentAndXdgRules) {
    struct Saved {
        const char* name;
        // Optional keeps a variable that was unset apart from one set to an empty text; the end of
        // the test unsets the first and sets the second again.
        std::optional<std::string> value;
    };
    Saved saved[] = {{"TORVANE_DATA_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
    // The text is copied because a later setenv may change or free what getenv points to.
    for (auto& s : saved)
        if (const char* v = std::getenv(s.name)) s.value = v;
    Application::SetDataPathOverride("");
    ::unsetenv("TORVANE_DATA_DIR");
    ::setenv("HOME", "/home/player", 1);
    struct Case {
        const char* xdg;
        const char* expected;
    };
    for (Case c : {Case{"/xdg/data", "/xdg/data/torvane"}, Case{"relative/data", "/home/player/.local/share/torvane"},
                   Case{"", "/home/player/.local/share/torvane"}}) {
        ::setenv("XDG_DATA_HOME", c.xdg, 1);
        EXPECT_EQ(Application::persistentDataPath(), c.expected) << c.xdg;
    }
    ::setenv("TORVANE_DATA_DIR", "/env/dir", 1);
    // XDG_DATA_HOME is still set here, so this shows precedence, and the folder is used as given,
    // without torvane appended.
    EXPECT_EQ(Application::persistentDataPath(), "/env/dir");
    Application::SetDataPathOverride("/cli/dir");
    EXPECT_EQ(Application::persistentDataPath(), "/cli/dir");
    Application::SetDataPathOverride("");
    // The environment belongs to the whole process, so tests run after this one would otherwise
    // see the changed HOME.
    for (auto& s : saved) {
        if (s.value)
            ::setenv(s.name, s.value->c_str(), 1);
        else
            ::unsetenv(s.name);
    }
}

}  // namespace
