#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace game {

// What the bot carries from one frame to the next: the target it has locked on and how far it
// is into reacting to it, its waits on the buttons, its sidestepping and where it last made
// progress.
struct BotMemory {
    int targetId = -1;
    float react = 0.0f;         // seconds left before the first shot at the target
    glm::vec2 aimOffset{0.0f};  // degrees (yaw, pitch) the aim sits off the target
    float reloadWait = 0.0f, toggleWait = 0.0f;
    float strafeTime = 0.0f;              // seconds before strafing turns the other way
    float strafe = 1.0f;                  // sideways, -1 left or 1 right: strafing and sidestepping share it
    glm::vec2 lastAt{0.0f};               // on the floor (x, z), where walking last made progress
    float stuck = 0.0f, sidestep = 0.0f;  // walking held up, and the sidestep around it
    float sinceSidestep = 100.0f;

    // The button waits run down every frame, whatever else the bot does.
    void CountDown(float dt);
};

// The bot's own generator (splitmix64), apart from the game's, so that replaying its
// operations without it plays the game's random numbers out the same.
class BotDice {
public:
    explicit BotDice(uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ull) {}
    float NextUnit();  // [-1, 1]

private:
    uint64_t state_;
};

}  // namespace game
