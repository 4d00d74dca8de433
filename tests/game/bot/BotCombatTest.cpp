/*
 * Checks the bot's combat decisions one function at a time against sights built by hand, from
 * picking a target to using the stim pack. A sight goes in, often with a skill, and the answer
 * comes back as a return value or as buttons and a look in a PlayerOps. What must last between
 * frames (the locked target, the reaction left, the aim error, the tap waits) lives in a
 * BotMemory: tests that span frames keep one across calls, while table rows that need one start
 * afresh. Time advances by the kFrame handed to a call, not by a real clock.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/BotBehaviours.h"
#include "tests/game/bot/BotSights.h"

namespace {

using game::BotSight;
using namespace bot_test;
namespace bot = game::bot;

// Stays an aggregate with the two flags last, so a table row can give just an id and a place and
// get a monster in view that throws nothing.
struct Monster {
    int id;
    glm::vec2 at;
    bool inView = true, thrower = false;
};

// Adds the monsters in the order listed, so a row can put the expected one first or last and show
// that the order does not decide the choice.
BotSight With(const std::vector<Monster>& monsters) {
    BotSight s = Standing();
    for (const Monster& m : monsters) AddMonster(s, m.id, m.at, m.inView, m.thrower);
    return s;
}

// Turns a null pointer into -1, the same value the tables use for nobody, so a monster in a row
// must not have -1 as its id.
int IdOf(const BotSight::Seen* seen) { return seen ? seen->id : -1; }

// The target must be in view, while the nearest may also be on the radar, so the two can differ.
// With 1 locked but on the radar 5 m off and 2 in view at (3, 9), about 9.5 m off, the target
// falls to 2 and the nearest is 1.
TEST(BotSurvey, TargetsTheOneLockedOnElseTheNearestInView) {
    struct Case {
        const char* what;
        std::vector<Monster> monsters;
        // The id locked on before this survey, -1 for none; it may name a monster that is no
        // longer in the sight at all.
        int locked;
        int target, nearest, throwers;
    };
    const Case cases[] = {
        {"nobody", {}, -1, -1, -1, 0},
        {"the nearer of two in view", {{1, {0.0f, 12.0f}}, {2, {3.0f, 6.0f}}}, -1, 2, 2, 0},
        {"one on the radar nearer than one in view", {{1, {0.0f, 12.0f}}, {2, {0.0f, -4.0f}, false}}, -1, 1, 2, 0},
        {"only on the radar", {{1, {0.0f, -4.0f}, false}}, -1, -1, 1, 0},
        {"the locked one though farther", {{2, {3.0f, 6.0f}}, {1, {0.0f, 12.0f}}}, 1, 1, 2, 0},
        {"the locked one gone to the radar", {{2, {3.0f, 9.0f}}, {1, {0.0f, -5.0f}, false}}, 1, 2, 1, 0},
        {"the locked one gone", {{2, {3.0f, 9.0f}}, {3, {0.0f, 7.0f}}}, 1, 3, 3, 0},
        {"throwers counted in view only",
         {{1, {0.0f, 8.0f}, true, true}, {2, {0.0f, -5.0f}, false, true}, {3, {4.0f, 9.0f}, true, true}},
         -1,
         1,
         2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BotSight s = With(c.monsters);
        const bot::Targets t = bot::Survey(s, c.locked);
        EXPECT_EQ(IdOf(t.target), c.target);
        EXPECT_EQ(IdOf(t.nearest), c.nearest);
        EXPECT_EQ(t.throwersInView, c.throwers);
    }
}

// A new target (a first one, or one seen again after losing sight of every one) costs the
// reaction time again and a new aim error; keeping it in view costs nothing.
TEST(BotChooseTarget, LockingOnRestartsTheReactionAndDrawsAFreshAimError) {
    const game::BotSkill skill = Skill("average");
    game::BotMemory memory;
    game::BotDice dice(11);
    const auto frame = [&](const std::vector<Monster>& monsters) {
        // The id is read within the same expression, while the temporary sight from With still
        // exists; only a plain int leaves the lambda, not the pointer.
        return IdOf(bot::ChooseTarget(With(monsters), skill, memory, dice, kFrame).target);
    };

    ASSERT_EQ(frame({{1, {0.0f, 10.0f}}}), 1);
    EXPECT_EQ(memory.targetId, 1);
    // The frame that locks on already counts towards the reaction, hence one kFrame less than the
    // full time.
    EXPECT_NEAR(memory.react, skill.reactionSeconds - kFrame, 1e-6f);
    const glm::vec2 firstAim = memory.aimOffset;
    EXPECT_NE(firstAim, glm::vec2(0.0f));

    // Held in view while another comes nearer: the same aim, and the reaction runs out and stays out.
    for (int i = 0; i < 60; ++i) ASSERT_EQ(frame({{1, {0.0f, 10.0f}}, {2, {1.0f, 5.0f}}}), 1);
    EXPECT_EQ(memory.aimOffset, firstAim);
    // Compared exactly: the countdown has to stop at zero, not run below it. The average reaction
    // must also fit in the 61 frames run so far, about a second.
    EXPECT_EQ(memory.react, 0.0f);

    // Out of view: the nearest in view, afresh.
    ASSERT_EQ(frame({{1, {0.0f, 10.0f}, false}, {2, {1.0f, 5.0f}}}), 2);
    EXPECT_NE(memory.aimOffset, firstAim);
    EXPECT_NEAR(memory.react, skill.reactionSeconds - kFrame, 1e-6f);
    const glm::vec2 secondAim = memory.aimOffset;

    // Nobody in view, then the same one back: it reacts again.
    ASSERT_EQ(frame({{2, {1.0f, 5.0f}, false}}), -1);
    // Forgetting the id is what makes the same monster count as a new lock when it comes back in
    // the next frame.
    EXPECT_EQ(memory.targetId, -1);
    ASSERT_EQ(frame({{2, {1.0f, 5.0f}}}), 2);
    EXPECT_NE(memory.aimOffset, secondAim);
    EXPECT_NEAR(memory.react, skill.reactionSeconds - kFrame, 1e-6f);
}

// The aim error spreads over the skill's whole range on both axes, and no further.
TEST(BotChooseTarget, TheAimErrorStaysWithinTheSkillsSpread) {
    for (const char* name : {"novice", "average", "expert"}) {
        SCOPED_TRACE(name);
        const game::BotSkill skill = Skill(name);
        game::BotMemory memory;
        game::BotDice dice(2);
        glm::vec2 widest{0.0f};
        // A new id on each pass replaces the monster locked on before, which forces a new lock and
        // so a new draw. Repeating one id would test a single draw 400 times.
        for (int id = 0; id < 400; ++id) {
            bot::ChooseTarget(With({{id, {0.0f, 10.0f}}}), skill, memory, dice, kFrame);
            ASSERT_LE(std::abs(memory.aimOffset.x), skill.aimErrorDegrees);
            ASSERT_LE(std::abs(memory.aimOffset.y), skill.aimErrorDegrees);
            // Keeps the largest size seen on each axis separately. If the draws are even over the
            // range, the chance that 400 of them all stay within 90% of it is 0.9 to the 400th, so
            // the checks below do not hang on luck.
            widest = glm::max(widest, glm::abs(memory.aimOffset));
        }
        EXPECT_GT(widest.x, 0.9f * skill.aimErrorDegrees);
        EXPECT_GT(widest.y, 0.9f * skill.aimErrorDegrees);
    }
}

TEST(BotEmptyWeapon, ReloadsFromTheSpareRoundsElseSwitchesWeapons) {
    struct Case {
        const char* what;
        // Rounds in the magazine and rounds in reserve. A reserve of -1 is an unlimited stock and
        // counts as having rounds, so the test for none has to be for zero, not for anything below
        // one.
        int bullet, auxiliary;
        // The two waits are separate: a pending switch does not hold up a reload, as the last row
        // shows.
        float reloadWait, toggleWait;
        bool reload, toggle;
    } cases[] = {
        {"empty, rounds spare", 0, 60, 0.0f, 0.0f, true, false},
        {"empty, an unlimited stock", 0, -1, 0.0f, 0.0f, true, false},
        {"empty, none spare", 0, 0, 0.0f, 0.0f, false, true},
        {"one round left", 1, 0, 0.0f, 0.0f, false, false},
        {"empty, a reload just tapped", 0, 60, 0.5f, 0.0f, false, false},
        {"empty, none spare, a switch just tapped", 0, 0, 0.0f, 1.0f, false, false},
        {"empty, rounds spare, a switch just tapped", 0, 60, 0.0f, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BotSight s = Armed(c.bullet, c.auxiliary);
        game::BotMemory memory;
        memory.reloadWait = c.reloadWait;
        memory.toggleWait = c.toggleWait;
        game::PlayerOps ops;
        bot::ReloadOrSwitchWhenEmpty(s, memory, ops);
        EXPECT_EQ(ops.reload, c.reload);
        EXPECT_EQ(ops.toggleWeapon, c.toggle);
    }
}

// Left empty (the game not answering the tap), the bot taps reload again every second and the
// weapon switch every two, on the frame clock.
TEST(BotEmptyWeapon, TapsAgainOnlyOnceTheWaitIsOver) {
    struct Case {
        int auxiliary;
        int expectedTaps;  // in five seconds
    } cases[] = {{60, 5}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auxiliary);
        const BotSight s = Armed(0, c.auxiliary);
        game::BotMemory memory;
        std::vector<int> taps;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            // ReloadOrSwitchWhenEmpty is given no frame time, so the waits run down only through
            // this call. Without it the first tap would be the last.
            memory.CountDown(kFrame);
            // Made anew each frame, so that a button pressed in an earlier frame is not counted
            // again.
            game::PlayerOps ops;
            bot::ReloadOrSwitchWhenEmpty(s, memory, ops);
            if (ops.reload || ops.toggleWeapon) taps.push_back(frame);
        }
        // The first tap comes at frame 0. Reloads then follow near 60, 120, 180 and 240, five in
        // all, and switches near 120 and 240, three in all.
        ASSERT_EQ(int(taps.size()), c.expectedTaps);
        const int gap = c.auxiliary != 0 ? 60 : 120;
        // One frame of slack, since subtracting kFrame over and over can leave a tiny remainder
        // that puts the tap off to the next frame.
        for (size_t i = 1; i < taps.size(); ++i) EXPECT_NEAR(taps[i] - taps[i - 1], gap, 1);
    }
}

// Firing is judged on the error before this frame's turn: at 4 degrees off the average bot turns
// the whole way yet holds fire. The rows place its cone between 2 and 3.5 degrees, and the
// novice's at 4 or more.
TEST(BotAimAndFire, FiresOnceReactedAndAimedWithinTheConeWithRoundsLeft) {
    struct Case {
        const char* what;
        const char* skill;
        glm::vec2 body, head;  // yaw and pitch from the view, degrees
        // Added to the direction of the aim point, so a body at -2 degrees with an offset of 2
        // gives no turn and no error.
        glm::vec2 aimOffset;
        float react;
        int bullet;
        bool fires;
        glm::vec2 turn;  // degrees this frame
        float error;     // degrees off before it
    } cases[] = {
        {"on it", "average", {0.0f, 0.0f}, {0.0f, -5.0f}, {}, 0.0f, 30, true, {0.0f, 0.0f}, 0.0f},
        {"on it, still reacting", "average", {0.0f, 0.0f}, {0.0f, -5.0f}, {}, 0.1f, 30, false, {0.0f, 0.0f}, 0.0f},
        {"on it, the magazine empty", "average", {0.0f, 0.0f}, {0.0f, -5.0f}, {}, 0.0f, 0, false, {0.0f, 0.0f}, 0.0f},
        {"2 degrees off", "average", {2.0f, 0.0f}, {2.0f, -5.0f}, {}, 0.0f, 30, true, {2.0f, 0.0f}, 2.0f},
        {"4 degrees off", "average", {-4.0f, 0.0f}, {-4.0f, -5.0f}, {}, 0.0f, 30, false, {-4.0f, 0.0f}, 4.0f},
        {"4 degrees off, a novice's cone", "novice", {-4.0f, 0.0f}, {-4.0f, -5.0f}, {}, 0.0f, 30, true, {-4.0f, 0.0f}, 4.0f},
        {"20 degrees off, turning", "average", {0.0f, 20.0f}, {0.0f, 15.0f}, {}, 0.0f, 30, false, {0.0f, 8.0f}, 20.0f},
        {"the aim error on it", "average", {-2.0f, 0.0f}, {-2.0f, -5.0f}, {2.0f, 0.0f}, 0.0f, 30, true, {0.0f, 0.0f}, 0.0f},
        {"the aim error off it", "average", {0.0f, 0.0f}, {0.0f, -5.0f}, {0.0f, 3.5f}, 0.0f, 30, false, {0.0f, 3.5f}, 3.5f},
        {"an expert at the head", "expert", {0.0f, 5.0f}, {0.0f, 0.0f}, {}, 0.0f, 30, true, {0.0f, 0.0f}, 0.0f},
        {"the body for the average", "average", {0.0f, 5.0f}, {0.0f, 0.0f}, {}, 0.0f, 30, false, {0.0f, 5.0f}, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s = Standing();
        s.bullet = c.bullet;
        BotSight::Seen target;
        target.id = 1;
        target.body = PointAt(s, c.body.x, c.body.y, 10.0f);
        target.head = PointAt(s, c.head.x, c.head.y, 10.0f);
        target.distance = 10.0f;
        target.inView = true;
        game::BotMemory memory;
        // Matches the target's id, as if it had been locked on already; react and aimOffset are
        // then set by hand, with no dice involved.
        memory.targetId = 1;
        memory.react = c.react;
        memory.aimOffset = c.aimOffset;
        game::PlayerOps ops;
        const float error = bot::AimAndFire(s, Skill(c.skill), memory, target, ops);
        EXPECT_EQ(ops.fire, c.fires);
        const glm::vec2 turn = TurnDegrees(ops.look);
        EXPECT_NEAR(turn.x, c.turn.x, 0.01f);
        EXPECT_NEAR(turn.y, c.turn.y, 0.01f);
        EXPECT_NEAR(error, c.error, 0.01f);
    }
}

// The rows at 2.39 and 2.41 m pin the average bot's reach between them. The novice does not kick
// even at 2 m with the button ready.
TEST(BotKick, KicksATargetInReachWhenTheSkillKnowsHowAndTheButtonIsReady) {
    struct Case {
        const char* skill;
        bool ready;
        float distance;
        bool kicks;
    } cases[] = {
        {"average", true, 2.0f, true},   {"average", true, 2.39f, true}, {"average", true, 2.41f, false},
        {"average", false, 2.0f, false}, {"novice", true, 2.0f, false},  {"expert", true, 1.0f, true},
    };
    for (const Case& c : cases) {
        BotSight s = Standing();
        s.kickReady = c.ready;
        // Only the distance is filled in; the target is not among the sight's monsters.
        BotSight::Seen target;
        target.distance = c.distance;
        EXPECT_EQ(bot::KicksTarget(s, Skill(c.skill), target), c.kicks)
            << c.skill << " " << c.ready << " " << c.distance;
    }
}

// A rocket is for three or more standing together, the target among them, far enough off for
// the blast to miss the bot, and only once the aim is on.
TEST(BotRocket, FiresAtAGroupOfThreeFarEnoughOffOnceAimed) {
    struct Case {
        const char* what;
        const char* skill;
        bool ready;
        float ahead;  // metres to the target, the others beside it
        int others;   // within 5 m of it
        float aimError;
        bool fires;
    } cases[] = {
        {"three at 12 m", "average", true, 12.0f, 2, 1.0f, true},
        {"five at 12 m", "average", true, 12.0f, 4, 1.0f, true},
        {"two at 12 m", "average", true, 12.0f, 1, 1.0f, false},
        {"three at 6.2 m", "average", true, 6.2f, 2, 1.0f, true},
        {"three at 5.8 m", "average", true, 5.8f, 2, 1.0f, false},
        {"three, the aim off", "average", true, 12.0f, 2, 4.0f, false},
        {"three, the button not ready", "average", false, 12.0f, 2, 1.0f, false},
        {"three, a novice", "novice", true, 12.0f, 2, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s = Standing();
        s.rocketReady = c.ready;
        AddMonster(s, 1, {0.0f, c.ahead});
        // Places them on alternate sides, ever wider: x is 1, -2, 3, -4, half a metre behind the
        // target. The farthest is about 4.03 m from it, so all four stay within the 5 m.
        for (int i = 0; i < c.others; ++i) AddMonster(s, 2 + i, {(i % 2 ? -1.0f : 1.0f) * (1.0f + i), c.ahead + 0.5f});
        // If this one counted, the row with two at 12 m would become a group of three and fire.
        AddMonster(s, 9, {0.0f, c.ahead + 8.0f});  // too far from it to count
        // The target is a copy, and its original stays in the sight, so the group of three is the
        // target and two others.
        BotSight::Seen target = s.monsters.front();
        target.distance = c.ahead;
        EXPECT_EQ(bot::RocketsGroup(s, Skill(c.skill), target, c.aimError), c.fires);
    }
}

// With nobody in view the bot turns to the nearest on the radar, body on, and holds fire; with
// nobody about it scans and tops the magazine up.
TEST(BotSearch, TurnsToTheRadarElseScansAndTopsUp) {
    BotSight s = Standing();
    AddMonster(s, 1, {-8.0f, -8.0f}, false);
    // The monster at (-8, -8) is 135 degrees to the left and 225 to the right. The turn is capped
    // at 8 degrees in all, but the small pitch takes almost nothing from the yaw.
    const glm::vec2 radar = TurnDegrees(bot::TurnTowardsRadar(s, Skill("average"), s.monsters.front()));
    EXPECT_NEAR(radar.x, -8.0f, 0.01f);  // the short way round, behind to the left
    EXPECT_GT(radar.y, 0.0f);            // and down to the body

    struct Case {
        const char* what;
        int bullet, auxiliary;
        float reloadWait;
        bool reload;
    } cases[] = {
        {"full", 30, 60, 0.0f, false},
        {"some used", 12, 60, 0.0f, true},
        {"some used, an unlimited stock", 12, -1, 0.0f, true},
        {"some used, none spare", 12, 0, 0.0f, false},
        {"some used, a reload under way", 12, 60, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BotSight clear = Armed(c.bullet, c.auxiliary);
        game::BotMemory memory;
        memory.reloadWait = c.reloadWait;
        game::PlayerOps ops;
        bot::ScanAndTopUp(clear, Skill("average"), memory, ops);
        EXPECT_EQ(ops.reload, c.reload);
        // A slow turn to the right, a quarter of its pace, level.
        EXPECT_NEAR(TurnDegrees(ops.look).x, 2.0f, 1e-4f);
        EXPECT_EQ(ops.look.y, 0.0f);
        if (c.reload) {
            // The wait is shared with the reload of an empty magazine, but is set to two seconds
            // here, where that one taps again after one.
            EXPECT_EQ(memory.reloadWait, 2.0f);  // not tapped again while it reloads
        }
    }
}

// Half is a strict limit: 49 of 100 takes it and 50 does not. The row with 1 of 3 guards against
// rounding, as 3 / 2 in whole numbers is 1 and 1 would not be under it. With 0 of 0 there is no
// half to be under, so the stim stays unused.
TEST(BotStim, TakesTheStimPackUnderHalfHealth) {
    struct Case {
        const char* skill;
        bool ready;
        int health, maxHealth;
        bool stim;
    } cases[] = {
        {"average", true, 49, 100, true}, {"average", true, 50, 100, false}, {"average", false, 10, 100, false},
        {"novice", true, 10, 100, false}, {"expert", true, 1, 3, true},      {"average", true, 0, 0, false},
    };
    for (const Case& c : cases) {
        BotSight s = Standing();
        s.stimReady = c.ready;
        s.health = c.health;
        s.maxHealth = c.maxHealth;
        EXPECT_EQ(bot::UsesStim(s, Skill(c.skill)), c.stim) << c.skill << " " << c.ready << " " << c.health;
    }
}

}  // namespace
