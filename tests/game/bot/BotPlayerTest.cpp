#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/BotPlayer.h"
#include "tests/game/bot/BotSights.h"

namespace {

using game::BotSight;
using namespace bot_test;

// The guard at the rim: past 16 m from the middle (the spawn ring is at 26, the pit at 30) the
// bot walks back towards the middle whatever drew it out; idle, it drifts back from past 10 m;
// inside those it goes where it means to. Pairs of cases sit either side of each distance.
TEST(BotPlayerRim, WalksBackTowardsTheMiddleNearTheRimAndOnlyThere) {
    enum class Goes { Inwards, ToItem, Nowhere };
    struct Case {
        const char* what;
        glm::vec2 at;
        float yaw;
        bool item;  // an ammunition box at `box`, the bot short of rounds
        glm::vec2 box;
        Goes goes;
    } cases[] = {
        {"outwards at 15.5 m", {0.0f, 15.5f}, 0.0f, true, {0.0f, 21.0f}, Goes::ToItem},
        {"outwards at 16.5 m", {0.0f, 16.5f}, 0.0f, true, {0.0f, 22.0f}, Goes::Inwards},
        {"sideways at 17 m", {0.0f, 17.0f}, 0.0f, true, {6.0f, 17.0f}, Goes::Inwards},
        {"facing away, at 20 m east", {20.0f, 0.0f}, 90.0f, true, {25.0f, 0.0f}, Goes::Inwards},
        {"a diagonal at 18 m", {12.7f, -12.7f}, 135.0f, true, {15.0f, -16.0f}, Goes::Inwards},
        {"sideways at 15 m", {-15.0f, 0.0f}, 0.0f, true, {-15.0f, 6.0f}, Goes::ToItem},
        {"idle at 10.5 m", {0.0f, -10.5f}, 30.0f, false, {}, Goes::Inwards},
        {"idle at 9.5 m", {0.0f, -9.5f}, 30.0f, false, {}, Goes::Nowhere},
        {"idle in the middle", {0.3f, 0.2f}, 0.0f, false, {}, Goes::Nowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotSight s = Standing(c.at, c.yaw);
        if (c.item) {
            // 5 rounds of 30 and no spare magazine: an ammunition box in view is worth walking to.
            s.bullet = 5;
            s.auxiliary = 0;
            AddItem(s, c.box, true);
        }
        game::BotPlayer bot(*game::BotSkill::Named("average"), 1);
        const game::PlayerOps ops = bot.Think(s, kFrame);
        const glm::vec2 walk = Walk(s, ops.move);
        ASSERT_TRUE(std::isfinite(walk.x) && std::isfinite(walk.y));
        switch (c.goes) {
            case Goes::Nowhere: EXPECT_EQ(ops.move, glm::vec2(0.0f)); break;
            case Goes::Inwards:
                ASSERT_GT(glm::length(walk), 0.9f);
                EXPECT_GT(glm::dot(glm::normalize(walk), -glm::normalize(c.at)), 0.999f);
                break;
            case Goes::ToItem:
                ASSERT_GT(glm::length(walk), 0.9f);
                EXPECT_GT(glm::dot(glm::normalize(walk), glm::normalize(c.box - c.at)), 0.999f);
                break;
        }
    }
}

// Which behaviour has the say: a downed bot and one between battles leave the controls alone,
// an open exit takes over from the fight, and in battle the fight has it.
TEST(BotPlayerThink, AnOpenExitOverrulesTheFightAndNothingRunsOutOfBattle) {
    enum class Does { Nothing, WalksToExit, Fights };
    struct Case {
        const char* what;
        bool inBattle, exitOpen;
        int health;
        Does does;
    } cases[] = {
        {"in battle", true, false, 100, Does::Fights},
        {"in battle, the exit open", true, true, 100, Does::WalksToExit},
        {"the exit open after the battle", false, true, 100, Does::WalksToExit},
        {"between battles", false, false, 100, Does::Nothing},
        {"down in battle", true, false, 0, Does::Nothing},
        {"down, the exit open", true, true, 0, Does::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A monster straight ahead, already aimed at, and the exit off to the right behind it.
        BotSight s = Standing();
        AddMonster(s, 7, {0.0f, 10.0f}).head = s.eye + glm::vec3(0.0f, 0.0f, 10.0f);
        s.inBattle = c.inBattle;
        s.exitOpen = c.exitOpen;
        s.exit = {10.0f, 0.0f, 10.0f};
        s.health = c.health;
        game::BotPlayer bot(Skill("expert"), 1);
        game::PlayerOps ops;
        for (int frame = 0; frame < 30; ++frame) ops = bot.Think(s, kFrame);
        switch (c.does) {
            case Does::Nothing: EXPECT_EQ(ops, game::PlayerOps{}); break;
            case Does::WalksToExit:
                EXPECT_FALSE(ops.fire);
                EXPECT_GT(TurnDegrees(ops.look).x, 0.0f);  // towards the exit on the right
                break;
            case Does::Fights:
                EXPECT_TRUE(ops.fire);
                EXPECT_EQ(ops.move, glm::vec2(0.0f));
                break;
        }
    }
}

// A monster at arm's length is kicked, not backed away from; with the kick spent the bot backs
// off instead.
TEST(BotPlayerThink, KicksAMonsterInReachRatherThanBackingOff) {
    for (const bool kickReady : {true, false}) {
        SCOPED_TRACE(kickReady ? "kick ready" : "kick spent");
        BotSight s = Standing();
        AddMonster(s, 1, {0.0f, 2.0f});
        s.kickReady = kickReady;
        game::BotPlayer bot(Skill("average"), 1);
        const game::PlayerOps ops = bot.Think(s, kFrame);
        EXPECT_EQ(ops.kick, kickReady);
        EXPECT_EQ(ops.move.y, kickReady ? 0.0f : -1.0f);
    }
}

// The bot's dice are its own and seeded: the same seed plays a fight out frame for frame the
// same (so a run replays), another seed aims differently.
TEST(BotPlayerThink, TheSeedAloneDecidesItsChoices) {
    // Targets coming into view one after the other, a thrower among them so it strafes too.
    const auto play = [](uint64_t seed) {
        game::BotPlayer bot(Skill("average"), seed);
        std::vector<game::PlayerOps> frames;
        for (int frame = 0; frame < 600; ++frame) {
            BotSight s = Standing();
            const int id = frame / 100;
            AddMonster(s, id, {float(id % 3) * 4.0f - 4.0f, 12.0f}, true, id % 2 == 1);
            frames.push_back(bot.Think(s, kFrame));
        }
        return frames;
    };
    const std::vector<game::PlayerOps> first = play(5);
    EXPECT_EQ(play(5), first);
    EXPECT_NE(play(6), first);
}

TEST(BotDice, DrawsTheSameSequenceForASeedSpreadOverMinusOneToOne) {
    game::BotDice a(42), b(42), other(43);
    bool differs = false;
    float least = 1.0f, most = -1.0f;
    for (int i = 0; i < 10000; ++i) {
        const float x = a.NextUnit();
        ASSERT_EQ(x, b.NextUnit());
        differs = differs || x != other.NextUnit();
        least = std::min(least, x);
        most = std::max(most, x);
    }
    EXPECT_TRUE(differs);
    EXPECT_GE(least, -1.0f);
    EXPECT_LE(most, 1.0f);
    EXPECT_LT(least, -0.99f);
    EXPECT_GT(most, 0.99f);
}

}  // namespace
