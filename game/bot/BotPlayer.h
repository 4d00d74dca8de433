#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "game/bot/BotMemory.h"
#include "game/bot/BotSkill.h"
#include "game/bot/PlayerOps.h"

namespace game {

// What a player could see in one frame: the view, the HUD's health, ammunition and skill
// buttons, the monsters in view or on the radar, and an open exit.
struct BotSight {
    struct Seen {
        int id = 0;
        glm::vec3 body{0.0f}, head{0.0f};
        float distance = 0.0f;
        bool thrower = false;
        bool inView = false;  // else only on the radar
    };
    static constexpr float kRadarRange = 30.0f;

    bool inBattle = false;
    bool exitOpen = false;
    bool wantOut = false;  // set by the player: leave by the exit out of the run, not the next stage's
    glm::vec3 exit{0.0f};
    glm::vec3 eye{0.0f};
    float yaw = 0.0f, pitch = 0.0f;  // degrees, pitch positive down
    int health = 0, maxHealth = 0;
    int bullet = 0, auxiliary = 0, magazine = 0;
    bool kickReady = false, rocketReady = false, stimReady = false;
    std::vector<Seen> monsters;  // capacity kept between frames
    // Items lying on the floor in view: ammunition and medical kits, the ones worth a detour.
    struct Item {
        glm::vec3 at{0.0f};
        float distance = 0.0f;
        bool ammo = false;  // else a medical kit
    };
    std::vector<Item> items;  // capacity kept between frames

    // Fills this from the running battle; clears it when there is none.
    void Look();
};

// The button a player answers the message box on the screen with: the offer taken (a lucky
// box, its video, a purchase), a request to rate the game declined. Null when none shows.
const char* MessageBoxAnswer();

// A player made of rules: picks the nearest monster in view, turns onto it at its skill's
// speed, fires once it has reacted and the aim is close, reloads, kicks, backs off, uses the
// rocket on groups and the stim pack when hurt, and walks into the exit once it opens. The
// rules themselves are its behaviours (BotBehaviours.h); its own dice, not the game's
// generator, set the aim error and the like, so replaying its operations without it plays the
// game's random numbers out the same.
class BotPlayer {
public:
    BotPlayer(const BotSkill& skill, uint64_t seed);

    PlayerOps Think(const BotSight& sight, float dt);
    const BotSkill& skill() const { return skill_; }

private:
    BotSkill skill_;
    BotDice dice_;
    BotMemory memory_;
};

}  // namespace game
