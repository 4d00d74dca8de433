/*
 * Checks the number, angle and vector helpers against values worked out by hand. The functions
 * depend only on their arguments, so no engine is set up. Most checks run from tables, where a new
 * edge case is just a new row, and many rows sit at limits: empty ranges, wrap points, zero
 * vectors, opposite directions and steps that land exactly on the target. Rotations are mostly
 * judged by where they turn a direction, because a quaternion and its negative describe the same
 * turn.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Compares component by component. A failure is reported at the line in this helper, not at the
// caller's, so the printed vectors are what identifies the case.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
        << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Mathf, ScalarFunctionsOnATableOfCases) {
    struct Case {
        const char* what;
        float got, want;
    };
    // SmoothStep is t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625, times 10. Repeat of
    // -1e-9 is delicate because 360 - 1e-9 rounds to 360 in a float, which is outside the range.
    // Angle steps are not wrapped: halfway from 350 to 10 is 360, and 350 plus 15 is 365. A step
    // that arrives returns the target as it was given, so 355 towards 5 ends at 5.
    const Case cases[] = {
        {"Lerp clamps t", Mathf::Lerp(2, 4, 1.5f), 4},
        {"Lerp middle", Mathf::Lerp(2, 4, 0.25f), 2.5f},
        {"SmoothStep eases in", Mathf::SmoothStep(0, 10, 0.25f), 1.5625f},
        {"SmoothStep middle", Mathf::SmoothStep(0, 10, 0.5f), 5},
        {"SmoothStep clamps", Mathf::SmoothStep(0, 10, -1), 0},
        {"InverseLerp", Mathf::InverseLerp(10, 20, 12.5f), 0.25f},
        {"InverseLerp reversed", Mathf::InverseLerp(20, 10, 12.5f), 0.75f},
        {"InverseLerp clamps", Mathf::InverseLerp(10, 20, 30), 1},
        {"InverseLerp empty range", Mathf::InverseLerp(5, 5, 7), 0},
        {"Repeat", Mathf::Repeat(7.5f, 3), 1.5f},
        {"Repeat negative", Mathf::Repeat(-1, 3), 2},
        {"Repeat just below zero wraps to 0, not to the length", Mathf::Repeat(-1e-9f, 360), 0},
        {"Repeat zero length", Mathf::Repeat(5, 0), 0},
        {"WrapAngle 350", Mathf::WrapAngle(350), -10},
        {"WrapAngle -190", Mathf::WrapAngle(-190), 170},
        {"WrapAngle 180 stays", Mathf::WrapAngle(180), 180},
        {"WrapAngle -180 is 180", Mathf::WrapAngle(-180), 180},
        {"WrapAngle 720", Mathf::WrapAngle(720), 0},
        {"DeltaAngle across 0", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle back across 0", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle over turns", Mathf::DeltaAngle(0, 1080 + 90), 90},
        {"LerpAngle short way", Mathf::LerpAngle(350, 10, 0.5f), 360},
        {"MoveTowards steps", Mathf::MoveTowards(0, 10, 3), 3},
        {"MoveTowards down", Mathf::MoveTowards(10, 0, 3), 7},
        {"MoveTowards lands", Mathf::MoveTowards(9, 10, 3), 10},
        {"MoveTowards zero step", Mathf::MoveTowards(4, 10, 0), 4},
        {"MoveTowardsAngle short way", Mathf::MoveTowardsAngle(350, 20, 15), 365},
        {"MoveTowardsAngle lands on the target", Mathf::MoveTowardsAngle(355, 5, 15), 5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    float v = 0, velocity = 0;
    float highest = 0;
    // 120 frames make 2 s, more than six times the smoothing time. The velocity is passed by
    // reference and carried from frame to frame, so it must not be reset inside the loop.
    for (int i = 0; i < 120; ++i) {
        v = Mathf::SmoothDamp(v, 10, velocity, 0.3f, 1.0f / 60.0f);
        highest = std::max(highest, v);
    }
    EXPECT_NEAR(v, 10, 1e-3f);
    EXPECT_LE(highest, 10);
    float still = Mathf::SmoothDamp(v, 0, velocity, 0.3f, 0);  // a paused frame moves nothing
    EXPECT_EQ(still, v);
}

TEST(Mathf, AnglesBetweenDirections) {
    const glm::vec3 fwd(0, 0, 1), right(1, 0, 0), up(0, 1, 0);
    struct Case {
        glm::vec3 from, to;
        float angle, signedAboutUp;
    };
    // The last row guards precision: the cosine of 0.01 degrees rounds to 1 in a float, so an
    // angle taken from the cosine alone would come out as 0.
    const Case cases[] = {
        {fwd, right, 90, 90},  // yaw to the right is positive, as Euler y is
        {right, fwd, 90, -90},
        {fwd, -fwd, 180, 180},
        {fwd * 5.0f, fwd, 0, 0},  // length does not matter
        {fwd, glm::vec3(1, 0, 1), 45, 45},
        {fwd, glm::vec3(0, 0, 0), 0, 0},  // a zero direction has no angle
        {fwd, glm::vec3(std::sin(glm::radians(0.01f)), 0, std::cos(glm::radians(0.01f))), 0.01f, 0.01f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Mathf::SignedAngle(c.from, c.to, up), c.signedAboutUp, 1e-3f);
    }
    // The sign agrees with the rotation Euler angles describe.
    EXPECT_NEAR(Mathf::SignedAngle(fwd, Quaternion::Euler(0, -30, 0) * fwd, up), -30, 1e-3f);
    // Seen from the other side of the axis, the same turn has the opposite sign.
    EXPECT_NEAR(Mathf::SignedAngle(fwd, right, -up), -90, 1e-3f);
}

TEST(Mathf, FromToRotationTurnsOneDirectionOntoAnother) {
    const glm::vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1, 2, 3}, {-4, 0.5f, -1}};
    for (glm::vec3 a : dirs)
        for (glm::vec3 b : dirs) {
            glm::quat q = Mathf::FromToRotation(a, b);
            // The inputs have different lengths, so both sides are normalised and only the
            // direction is compared. The pairs include each direction with itself and straight up
            // with straight down.
            ExpectNear(q * glm::normalize(a), glm::normalize(b));
            EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        }
    // Opposite directions: half a turn about an axis at right angles to both.
    for (glm::vec3 a : dirs) {
        glm::quat q = Mathf::FromToRotation(a, -a * 2.0f);
        ExpectNear(q * glm::normalize(a), -glm::normalize(a));
        // Opposite directions have a zero cross product and so no single axis. Any perpendicular
        // one is right, so the test checks the right angle and not a particular axis.
        EXPECT_NEAR(glm::dot(glm::axis(q), glm::normalize(a)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::degrees(glm::angle(q)), 180.0f, 1e-2f);
    }
    glm::quat none = Mathf::FromToRotation({0, 0, 0}, {1, 0, 0});
    EXPECT_FLOAT_EQ(none.w, 1.0f);
}

TEST(Mathf, VectorSteppingAndClamping) {
    // The distance is 5, so a step of 2.5 goes halfway and the step of 5 below just arrives.
    ExpectNear(Mathf::MoveTowards(glm::vec3(0), {3, 4, 0}, 2.5f), {1.5f, 2, 0});
    ExpectNear(Mathf::MoveTowards(glm::vec3(0), {3, 4, 0}, 5.0f), {3, 4, 0});
    // Stepping a kick back to rest ends exactly at zero, not a hair past it.
    glm::vec3 recoil(-3, 1, 0);
    // The bound turns a step that never lands into a failure instead of an endless loop. The start
    // is about 3.16 long, so four steps of 0.7 leave about 0.36 and the fifth lands.
    for (int i = 0; i < 100 && recoil != glm::vec3(0); ++i) recoil = Mathf::MoveTowards(recoil, glm::vec3(0), 0.7f);
    EXPECT_EQ(recoil, glm::vec3(0));

    ExpectNear(Mathf::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0});
    ExpectNear(Mathf::ClampMagnitude({3, 4, 0}, 10), {3, 4, 0});
    // A negative limit counts as zero rather than turning the vector round.
    ExpectNear(Mathf::ClampMagnitude({3, 4, 0}, -1), {0, 0, 0});

    const glm::vec3 fwd(0, 0, 1), right(1, 0, 0);
    // The third argument is the largest turn in degrees and the fourth the largest change of
    // length. With 0 for the latter the result keeps length 1, although the target is 3 long.
    ExpectNear(Mathf::RotateTowards(fwd, right * 3.0f, 30, 0), Quaternion::Euler(0, 30, 0) * fwd);
    ExpectNear(Mathf::RotateTowards(fwd, right * 3.0f, 120, 1), right * 2.0f);  // lands, length steps by 1
    ExpectNear(Mathf::RotateTowards(fwd, right, 0, 0), fwd);
    glm::vec3 half = Mathf::RotateTowards(fwd, -fwd, 90, 0);  // opposite: turns about some perpendicular
    EXPECT_NEAR(Mathf::Angle(fwd, half), 90, 1e-3f);
    EXPECT_NEAR(glm::length(half), 1, 1e-5f);
}

}  // namespace
