#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/bot/BotPlayer.h"

namespace {

using game::BotSight;

// A player in battle with nobody about, health full; `ammoLow` leaves it 5 rounds of 30 and no
// spare magazine, so an ammunition box in view is worth walking to.
BotSight Standing(glm::vec2 at, float yaw, bool ammoLow) {
    BotSight s;
    s.inBattle = true;
    s.eye = {at.x, 1.6f, at.y};
    s.yaw = yaw;
    s.health = s.maxHealth = 100;
    s.magazine = 30;
    s.bullet = ammoLow ? 5 : 30;
    s.auxiliary = ammoLow ? 0 : 60;
    return s;
}

// Where the stick sends the player on the floor (x, z), as the bot's controls read it.
glm::vec2 Walk(const BotSight& s, const game::PlayerOps& ops) {
    const float yaw = glm::radians(s.yaw);
    const glm::vec2 forward{std::sin(yaw), std::cos(yaw)}, right{std::cos(yaw), -std::sin(yaw)};
    return right * ops.move.x + forward * ops.move.y;
}

// The guard at the rim: past 16 m from the middle (the spawn ring is at 26, the pit at 30) the
// bot walks back towards the middle whatever drew it out; idle, it drifts back from past 10 m;
// inside those it goes where it means to. Pairs of cases sit either side of each distance.
TEST(BotPlayerRim, WalksBackTowardsTheMiddleNearTheRimAndOnlyThere) {
    enum class Goes { Inwards, ToItem, Nowhere };
    struct Case {
        const char* what;
        glm::vec2 at;
        float yaw;
        bool item;       // an ammunition box at `box`, the bot short of rounds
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
        BotSight s = Standing(c.at, c.yaw, c.item);
        if (c.item) {
            BotSight::Item box;
            box.at = {c.box.x, 0.0f, c.box.y};
            box.distance = glm::distance(c.at, c.box);
            box.ammo = true;
            s.items.push_back(box);
        }
        game::BotPlayer bot(*game::BotSkill::Named("average"), 1);
        const game::PlayerOps ops = bot.Think(s, 1.0f / 60.0f);
        const glm::vec2 walk = Walk(s, ops);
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

}  // namespace
