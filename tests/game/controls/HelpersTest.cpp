#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/common/MathHelper.h"
#include "game/common/SmoothFloat.h"
#include "game/controls/SmoothLookAtTransform.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using game::SmoothFloat;
using game::SmoothLookAtTransform;

namespace {

class Helpers : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Step(0.1);  // game time starts away from zero
    }
};

TEST_F(Helpers, SmoothFloatEasesOverItsDurationAndIgnoresTheSameTarget) {
    SmoothFloat f(1.0f);
    f.Duration = 0.05f;
    f = 0.0f;
    Step(0.025);
    EXPECT_NEAR(f.Value(), 0.5f, 1e-4f);
    EXPECT_FALSE(f.IsComplete());
    f = 0.0f;  // same target: the easing does not restart
    Step(0.025);
    EXPECT_NEAR(f.Value(), 0.0f, 1e-4f);
    EXPECT_TRUE(f.IsComplete());
    Step(0.5);
    EXPECT_EQ(float(f), 0.0f);

    f.SetCurrent(3.0f);  // a jump, no easing
    EXPECT_EQ(f.Value(), 3.0f);
    EXPECT_EQ(f.Target(), 3.0f);
}

TEST_F(Helpers, SmoothFloatWithoutDurationTakesHalfASecondAndHoldsWhilePaused) {
    SmoothFloat f(0.0f);
    f.Duration = 0.0f;  // no duration: the default half second, never a division by zero
    f = 1.0f;
    Step(0.25);
    EXPECT_NEAR(f.Value(), 0.5f, 1e-4f);
    EXPECT_FALSE(f.IsComplete());
    Time::timeScale = 0.0f;  // game time stands still, and so does the value
    Step(1.0, 3);
    EXPECT_NEAR(f.Value(), 0.5f, 1e-4f);
    Time::timeScale = 1.0f;
    Step(0.25);
    EXPECT_NEAR(f.Value(), 1.0f, 1e-4f);
    EXPECT_TRUE(f.IsComplete());
}

TEST_F(Helpers, EaseInOutShapes) {
    using E = game::EasingType;
    struct C {
        E type;
        float t;
        float want;
    };
    for (C c : {C{E::Step, 0.49f, 0.0f}, C{E::Step, 0.5f, 1.0f}, C{E::Linear, 0.3f, 0.3f}, C{E::Sine, 0.5f, 0.5f},
                C{E::Sine, 0.25f, 0.14644661f}, C{E::Quadratic, 0.25f, 0.125f}, C{E::Cubic, 0.75f, 0.9375f},
                C{E::Quartic, 0.5f, 0.5f}, C{E::Quintic, 0.25f, 0.015625f}})
        EXPECT_NEAR(SmoothFloat::EaseInOut(c.t, c.type), c.want, 1e-5f) << int(c.type) << " at " << c.t;
    EXPECT_THROW(SmoothFloat::EaseInOut(0.5f, E(42)), std::invalid_argument);
    EXPECT_DOUBLE_EQ(game::MathHelper::Lerp(2.0, 4.0, 0.25), 2.5);
}

TEST_F(Helpers, DampModeSettlesOnTheTarget) {
    SmoothFloat f(0.0f);
    f.Mode = game::SmoothingMode::damp;
    f.Duration = 0.1f;
    f = 1.0f;
    float prev = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step();
        float v = f.Value();
        EXPECT_GE(v, prev - 1e-6f);  // approaches without overshooting
        EXPECT_LE(v, 1.0f);
        prev = v;
    }
    EXPECT_NEAR(prev, 1.0f, 1e-3f);
}

TEST_F(Helpers, LookAtWithXAndZFrozenOnlyTurnsAboutTheVerticalAxis) {
    auto* target = GameObject::Create("target");
    target->transform()->localPosition = {10, 10, 0};  // up and to the right
    auto* looker = GameObject::Create("looker")->AddComponent<SmoothLookAtTransform>();
    Step();
    looker->SetBaseTarget(target->transform(), true);
    glm::vec3 e = looker->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 90.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);

    // Without constraints it also pitches up (negative X is up); easing gets there over time.
    looker->transform()->SetLocalEulerAngles({0, 0, 0});
    looker->SetBaseTarget(target->transform(), false, SmoothLookAtTransform::None, true);
    RunFor(3.0);
    e = looker->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 315.0f, 0.5f);
    EXPECT_NEAR(e.y, 90.0f, 0.5f);

    looker->ReturnToPrevAngle();  // back to the pose saved when the target was set
    RunFor(3.0);
    glm::vec3 back = looker->transform()->localEulerAngles();
    EXPECT_NEAR(std::min(back.x, 360.0f - back.x), 0.0f, 0.5f);
    EXPECT_NEAR(std::min(back.y, 360.0f - back.y), 0.0f, 0.5f);
}

}  // namespace
