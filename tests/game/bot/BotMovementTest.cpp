#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/BotBehaviours.h"
#include "tests/game/bot/BotSights.h"

namespace {

using game::BotSight;
using namespace bot_test;
namespace bot = game::bot;

TEST(BotGeometry, AnglesFoldIntoHalfATurnEitherWay) {
    struct Case {
        float in, out;
    } cases[] = {{0.0f, 0.0f},      {179.0f, 179.0f}, {181.0f, -179.0f}, {-181.0f, 179.0f},
                 {540.0f, -180.0f}, {-720.0f, 0.0f},  {405.0f, 45.0f},   {-180.0f, -180.0f}};
    for (const Case& c : cases) EXPECT_NEAR(bot::WrapDegrees(c.in), c.out, 1e-4f) << c.in;
}

// Yaw 0 looks along +z and 90 along +x, as the camera and the stick read it; pitch is positive
// looking down.
TEST(BotGeometry, YawAndPitchOfALineMatchTheViewAndTheStick) {
    struct Case {
        glm::vec3 to;
        glm::vec2 yawPitch;
    } cases[] = {
        {{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f}},    {{5.0f, 0.0f, 0.0f}, {90.0f, 0.0f}},
        {{-5.0f, 0.0f, 0.0f}, {-90.0f, 0.0f}}, {{0.0f, 0.0f, -5.0f}, {180.0f, 0.0f}},
        {{0.0f, 5.0f, 5.0f}, {0.0f, -45.0f}},  {{3.0f, -3.0f, 3.0f}, {45.0f, 35.264f}},
    };
    const glm::vec3 from{1.0f, 2.0f, 3.0f};
    for (const Case& c : cases) {
        const glm::vec2 yp = bot::YawPitchTo(from, from + c.to);
        EXPECT_NEAR(yp.x, c.yawPitch.x, 1e-3f) << c.to.x << " " << c.to.y << " " << c.to.z;
        EXPECT_NEAR(yp.y, c.yawPitch.y, 1e-3f) << c.to.x << " " << c.to.y << " " << c.to.z;
    }
    // The stick the bot works out for a direction walks that way whichever way it faces.
    for (const float yaw : {0.0f, 90.0f, -135.0f, 200.0f}) {
        const BotSight s = Standing({}, yaw);
        const glm::vec2 along{0.6f, -0.8f};
        const glm::vec2 walk = Walk(s, bot::StickAlong(bot::HeadingOf(yaw), along));
        EXPECT_NEAR(walk.x, along.x, 1e-5f) << yaw;
        EXPECT_NEAR(walk.y, along.y, 1e-5f) << yaw;
    }
}

// A turn goes the short way round, at most the skill's turn a frame, and reports how far off
// the view was.
TEST(BotTurn, TurnsTheShortWayAtTheSkillsPace) {
    struct Case {
        const char* what;
        float yaw;             // the view's
        float toYaw, toPitch;  // the point's
        glm::vec2 offset;
        glm::vec2 turn;  // degrees this frame
        float error;
    } cases[] = {
        {"dead ahead", 0.0f, 0.0f, 0.0f, {}, {0.0f, 0.0f}, 0.0f},
        {"5 degrees right", 0.0f, 5.0f, 0.0f, {}, {5.0f, 0.0f}, 5.0f},
        {"90 degrees right, capped", 0.0f, 90.0f, 0.0f, {}, {8.0f, 0.0f}, 90.0f},
        {"across the back, to the right", 170.0f, -170.0f, 0.0f, {}, {8.0f, 0.0f}, 20.0f},
        {"across the back, to the left", -170.0f, 170.0f, 0.0f, {}, {-8.0f, 0.0f}, 20.0f},
        {"above, capped", 30.0f, 30.0f, -45.0f, {}, {0.0f, -8.0f}, 45.0f},
        {"3-4-5 off, capped along the line", 0.0f, 30.0f, 40.0f, {}, {4.8f, 6.4f}, 50.0f},
        {"the aim error's offset", 0.0f, 0.0f, 0.0f, {2.0f, -1.0f}, {2.0f, -1.0f}, 2.236f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BotSight s = Standing({3.0f, -2.0f}, c.yaw);
        const bot::Turn t = bot::TurnTowards(s, Skill("average"), PointAt(s, c.toYaw, c.toPitch, 10.0f), c.offset);
        EXPECT_NEAR(t.errorDegrees, c.error, 0.05f);
        const glm::vec2 turn = TurnDegrees(t.look);
        EXPECT_NEAR(turn.x, c.turn.x, 0.05f);
        EXPECT_NEAR(turn.y, c.turn.y, 0.05f);
    }
}

TEST(BotExit, TurnsToTheExitAtEyeLevelAndWalksInOnceRoughlyFacingIt) {
    struct Case {
        const char* what;
        glm::vec3 exit;
        bool walks;
    } cases[] = {
        {"ahead", {0.0f, 0.0f, 10.0f}, true},
        {"ahead, high up", {0.0f, 12.0f, 10.0f}, true},
        {"25 degrees right", {4.663f, 0.0f, 10.0f}, true},
        {"35 degrees left", {-7.002f, 0.0f, 10.0f}, false},
        {"behind", {0.0f, 0.0f, -10.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s = Standing();
        s.exitOpen = true;
        s.exit = c.exit;
        game::BotMemory memory;
        game::BotDice dice(1);
        const game::PlayerOps ops = bot::WalkIntoExit(s, Skill("average"), memory, dice, kFrame);
        EXPECT_EQ(ops.move, c.walks ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f));
        EXPECT_EQ(TurnDegrees(ops.look).y, 0.0f);
        EXPECT_FALSE(ops.fire || ops.reload || ops.kick || ops.rocket || ops.stim);
    }
}

// Walking into the exit, frame by frame, the bot standing where it is unless told to move on.
class BotExitWalk : public testing::Test {
protected:
    void Start(glm::vec2 at) {
        sight = Standing(at);
        sight.exitOpen = true;
        sight.exit = {at.x, 0.0f, at.y + 40.0f};  // straight ahead, far off
    }
    // Walks for `frames`, the body moving on `speed` metres a second; the stick of each frame.
    std::vector<glm::vec2> Frames(int frames, float speed = 0.0f) {
        std::vector<glm::vec2> sticks;
        for (int frame = 0; frame < frames; ++frame) {
            sticks.push_back(bot::WalkIntoExit(sight, Skill("average"), memory, dice, kFrame).move);
            sight.eye.z += speed * kFrame;
        }
        return sticks;
    }

    // The sidesteps among `sticks`: their direction and length in frames, in order.
    struct Sidestep {
        float way;
        int frames;
    };
    static std::vector<Sidestep> Sidesteps(const std::vector<glm::vec2>& sticks) {
        std::vector<Sidestep> steps;
        for (size_t i = 0; i < sticks.size(); ++i) {
            if (sticks[i].x == 0.0f) continue;
            if (i == 0 || sticks[i - 1].x != sticks[i].x) steps.push_back({sticks[i].x, 0});
            ++steps.back().frames;
        }
        return steps;
    }

    BotSight sight;
    game::BotMemory memory;
    game::BotDice dice{3};
};

TEST_F(BotExitWalk, HeldUpItStepsAsideTowardsTheMiddleForAWhile) {
    for (const float x : {10.0f, -10.0f}) {
        SCOPED_TRACE(x);
        memory = {};
        Start({x, 0.0f});
        const std::vector<glm::vec2> sticks = Frames(3 * 60);
        EXPECT_EQ(sticks.front(), glm::vec2(0.0f, 1.0f));
        const std::vector<Sidestep> steps = Sidesteps(sticks);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_LT(steps[0].way * x, 0.0f);  // facing +z, right is +x: towards the middle
        // Held up for a second at most twice over (the first check may find it has come a way).
        const auto first = std::find_if(sticks.begin(), sticks.end(), [](glm::vec2 m) { return m.x != 0.0f; });
        EXPECT_GE(first - sticks.begin(), 60);
        EXPECT_LE(first - sticks.begin(), 2 * 61);
        EXPECT_EQ(*first, glm::vec2(steps[0].way, 0.2f));
    }
}

TEST_F(BotExitWalk, ASidestepLastsOneAndAHalfToTwoSecondsThenItWalksOn) {
    Start({10.0f, 0.0f});
    const std::vector<Sidestep> steps = Sidesteps(Frames(6 * 60));
    ASSERT_GE(steps.size(), 1u);
    EXPECT_GE(steps[0].frames, 89);
    EXPECT_LE(steps[0].frames, 121);
}

// Held up again soon after a sidestep it tries the other way; held up long after, towards the
// middle again.
TEST_F(BotExitWalk, HeldUpAgainSoonItStepsTheOtherWay) {
    struct Case {
        float freeSeconds;  // walking on unhindered between the two hold-ups
        bool otherWay;
    } cases[] = {{0.0f, true}, {6.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freeSeconds);
        memory = {};
        Start({10.0f, 0.0f});
        // Held up until the first sidestep is over.
        std::vector<glm::vec2> sticks;
        while (Sidesteps(sticks).empty() || sticks.back().x != 0.0f) {
            sticks.push_back(Frames(1).front());
            ASSERT_LT(sticks.size(), 5u * 60u);
        }
        const float firstWay = Sidesteps(sticks)[0].way;
        ASSERT_TRUE(Sidesteps(Frames(int(c.freeSeconds * 60.0f), 3.0f)).empty());
        // A sidestep starts within two seconds of stopping, and a second one not before 2.5.
        const std::vector<Sidestep> again = Sidesteps(Frames(int(2.4f * 60.0f)));
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].way, c.otherWay ? -firstWay : firstWay);
    }
}

TEST_F(BotExitWalk, MakingHeadwayItNeverStepsAside) {
    Start({10.0f, 0.0f});
    EXPECT_TRUE(Sidesteps(Frames(10 * 60, 1.5f)).empty());
}

// Backing off a monster too close (unless kicking it) and strafing while a thrower is in view.
TEST(BotKeepDistance, BacksOffCloseMonstersAndStrafesThrowers) {
    struct Case {
        const char* what;
        const char* skill;
        glm::vec2 at;  // the one monster
        bool inView, thrower, kicking;
        bool backs, strafes;
    } cases[] = {
        {"close", "average", {0.0f, 2.5f}, true, false, false, true, false},
        {"close, being kicked", "average", {0.0f, 2.5f}, true, false, true, false, false},
        {"close behind, on the radar", "average", {0.0f, -2.5f}, false, false, false, true, false},
        {"4 m off", "average", {0.0f, 4.0f}, true, false, false, false, false},
        {"a thrower in view", "average", {0.0f, 12.0f}, true, true, false, false, true},
        {"a thrower close", "average", {0.0f, 2.5f}, true, true, false, true, true},
        {"a thrower on the radar", "average", {0.0f, -12.0f}, false, true, false, false, false},
        {"close, a novice", "novice", {0.0f, 2.5f}, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s = Standing();
        AddMonster(s, 1, c.at, c.inView, c.thrower);
        game::BotMemory memory;
        game::BotDice dice(1);
        const glm::vec2 move = bot::KeepDistance(Skill(c.skill), bot::Survey(s, -1), c.kicking, memory, dice, kFrame);
        EXPECT_EQ(move.y, c.backs ? -1.0f : 0.0f);
        EXPECT_EQ(std::abs(move.x), c.strafes ? 1.0f : 0.0f);
    }
    game::BotMemory memory;
    game::BotDice dice(1);
    EXPECT_EQ(bot::KeepDistance(Skill("average"), {}, false, memory, dice, kFrame), glm::vec2(0.0f));
}

// Strafing turns the other way after half a second to two and a half, at random, so a
// thrower cannot lead it.
TEST(BotKeepDistance, StrafingSwitchesSidesEveryFewSeconds) {
    BotSight s = Standing();
    AddMonster(s, 1, {0.0f, 12.0f}, true, true);
    const bot::Targets seen = bot::Survey(s, -1);
    game::BotMemory memory;
    game::BotDice dice(9);
    std::vector<int> runs;  // frames strafing one way
    float way = 0.0f;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const glm::vec2 move = bot::KeepDistance(Skill("average"), seen, false, memory, dice, kFrame);
        ASSERT_EQ(std::abs(move.x), 1.0f);
        if (move.x != way) runs.push_back(0);
        way = move.x;
        ++runs.back();
    }
    runs.pop_back();  // cut off by the end
    ASSERT_GE(runs.size(), 10u);
    int lengths[2] = {1000, 0};
    for (const int frames : runs) {
        EXPECT_GE(frames, 29);
        EXPECT_LE(frames, 151);
        lengths[0] = std::min(lengths[0], frames);
        lengths[1] = std::max(lengths[1], frames);
    }
    EXPECT_GT(lengths[1] - lengths[0], 30);  // not one fixed beat
}

TEST(BotItems, WalksToTheNearestItemItNeedsUnlessAMonsterIsAtArmsLength) {
    struct Item {
        glm::vec2 at;
        bool ammo;
    };
    struct Case {
        const char* what;
        int bullet, auxiliary, health;
        std::vector<Item> items;
        float monsterAt;  // metres ahead, 0 for none
        std::optional<glm::vec2> goesTo;
    };
    const Case cases[] = {
        {"short of rounds, a box", 5, 0, 100, {{{5.0f, 0.0f}, true}}, 0.0f, glm::vec2(5.0f, 0.0f)},
        {"short of rounds, only a kit", 5, 0, 100, {{{5.0f, 0.0f}, false}}, 0.0f, std::nullopt},
        {"a magazine's worth in spare", 5, 25, 100, {{{5.0f, 0.0f}, true}}, 0.0f, std::nullopt},
        {"at 66 of 100, a kit", 30, 60, 66, {{{0.0f, -6.0f}, false}}, 0.0f, glm::vec2(0.0f, -6.0f)},
        {"at 67 of 100, a kit", 30, 60, 67, {{{0.0f, -6.0f}, false}}, 0.0f, std::nullopt},
        {"hurt, only a box", 30, 60, 50, {{{0.0f, -6.0f}, true}}, 0.0f, std::nullopt},
        {"the nearer of two", 5, 0, 50, {{{8.0f, 0.0f}, true}, {{-3.0f, -4.0f}, false}}, 0.0f, glm::vec2(-3.0f, -4.0f)},
        {"the needed one though farther",
         5,
         0,
         100,
         {{{0.0f, 2.0f}, false}, {{0.0f, -9.0f}, true}},
         0.0f,
         glm::vec2(0.0f, -9.0f)},
        {"13 m off", 5, 0, 100, {{{-13.0f, 0.0f}, true}}, 0.0f, glm::vec2(-13.0f, 0.0f)},
        {"15 m off", 5, 0, 100, {{{-15.0f, 0.0f}, true}}, 0.0f, std::nullopt},
        {"standing on it", 5, 0, 100, {{{0.3f, 0.0f}, true}}, 0.0f, std::nullopt},
        {"a monster 3 m off", 5, 0, 100, {{{5.0f, 0.0f}, true}}, 3.0f, std::nullopt},
        {"a monster 5 m off", 5, 0, 100, {{{5.0f, 0.0f}, true}}, 5.0f, glm::vec2(5.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const float yaw : {0.0f, 120.0f}) {
            BotSight s = Standing({1.0f, 1.0f}, yaw);
            s.bullet = c.bullet;
            s.auxiliary = c.auxiliary;
            s.health = c.health;
            for (const Item& item : c.items) AddItem(s, glm::vec2(1.0f) + item.at, item.ammo);
            if (c.monsterAt > 0.0f) AddMonster(s, 1, glm::vec2(1.0f, 1.0f + c.monsterAt));
            const bot::Targets seen = bot::Survey(s, -1);
            const std::optional<glm::vec2> stick = bot::StepToNeededItem(s, seen.nearest);
            ASSERT_EQ(stick.has_value(), c.goesTo.has_value());
            if (!stick) continue;
            const glm::vec2 walk = Walk(s, *stick);
            EXPECT_NEAR(glm::length(walk), 1.0f, 1e-5f);
            EXPECT_GT(glm::dot(walk, glm::normalize(*c.goesTo)), 0.9999f);
        }
    }
}

// The rim guard on the sticks keeping distance hands it: inside 16 m it lets them be, past it
// it walks the bot back in whatever they meant.
TEST(BotRim, KeepsAStickThatStaysInsideAndOverrulesOneThatLeadsOut) {
    struct Case {
        const char* what;
        glm::vec2 at;
        glm::vec2 stick;
        bool inwards;  // else kept
    } cases[] = {
        {"backing off at 12 m", {0.0f, 12.0f}, {0.0f, -1.0f}, false},
        {"strafing at 15 m", {15.0f, 0.0f}, {1.0f, 0.0f}, false},
        {"backing off outwards at 17 m", {0.0f, -17.0f}, {0.0f, -1.0f}, true},
        {"strafing at 17 m", {0.0f, 17.0f}, {1.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BotSight s = Standing(c.at);
        const glm::vec2 move = bot::KeepOffTheRim(s, c.stick);
        if (!c.inwards) {
            EXPECT_EQ(move, c.stick);
            continue;
        }
        EXPECT_GT(glm::dot(Walk(s, move), -glm::normalize(c.at)), 0.9999f);
    }
}

}  // namespace
