#pragma once
#include <cmath>

#include <glm/glm.hpp>

#include "game/bot/BotPlayer.h"
#include "game/bot/BotSkill.h"
#include "game/bot/PlayerOps.h"
#include "game/bot/PlayerOpsApplier.h"

// Sights built by hand for the bot's tests, and the bot's answers read back in the world's terms.
namespace bot_test {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kEyeHeight = 1.6f;

inline game::BotSkill Skill(const char* name) { return *game::BotSkill::Named(name); }

// A player in battle at `at` on the floor (x, z) facing `yaw`, health full, a full magazine of
// 30 and 60 rounds spare, nobody about.
inline game::BotSight Standing(glm::vec2 at = glm::vec2(0.0f), float yaw = 0.0f) {
    game::BotSight s;
    s.inBattle = true;
    s.eye = {at.x, kEyeHeight, at.y};
    s.yaw = yaw;
    s.health = s.maxHealth = 100;
    s.magazine = 30;
    s.bullet = 30;
    s.auxiliary = 60;
    return s;
}

// Standing, `bullet` rounds in the magazine of 30 and `auxiliary` spare (-1 for no end).
inline game::BotSight Armed(int bullet, int auxiliary) {
    game::BotSight s = Standing();
    s.bullet = bullet;
    s.auxiliary = auxiliary;
    return s;
}

// A monster standing at `at` on the floor: its body below the eye, its head at eye level.
inline game::BotSight::Seen& AddMonster(game::BotSight& s, int id, glm::vec2 at, bool inView = true,
                                        bool thrower = false) {
    game::BotSight::Seen m;
    m.id = id;
    m.body = {at.x, 1.0f, at.y};
    m.head = {at.x, kEyeHeight, at.y};
    m.distance = glm::distance(s.eye, m.body);
    m.inView = inView;
    m.thrower = thrower;
    s.monsters.push_back(m);
    return s.monsters.back();
}

inline void AddItem(game::BotSight& s, glm::vec2 at, bool ammo) {
    game::BotSight::Item item;
    item.at = {at.x, 0.0f, at.y};
    item.distance = glm::distance(glm::vec2(s.eye.x, s.eye.z), at);
    item.ammo = ammo;
    s.items.push_back(item);
}

// The point `distance` away from the eye at `yaw` and `pitch` (degrees, pitch positive down).
inline glm::vec3 PointAt(const game::BotSight& s, float yaw, float pitch, float distance) {
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    return s.eye + distance * glm::vec3(std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p));
}

// Where the stick sends the player on the floor (x, z), as the bot's controls read it.
inline glm::vec2 Walk(const game::BotSight& s, glm::vec2 stick) {
    const float yaw = glm::radians(s.yaw);
    const glm::vec2 forward{std::sin(yaw), std::cos(yaw)}, right{std::cos(yaw), -std::sin(yaw)};
    return right * stick.x + forward * stick.y;
}

// A drag on the look area as the turn of the view it makes, in degrees (yaw right, pitch down).
inline glm::vec2 TurnDegrees(glm::vec2 look) { return look * game::PlayerOpsApplier::DegreesPerPixel(); }

}  // namespace bot_test
