#pragma once
#include <optional>
#include <string_view>

namespace game {

// How well the bot plays: how fast it reacts and turns, how far off it aims and which tactics
// it knows.
struct BotSkill {
    enum class Level { Novice, Average, Expert };

    Level level = Level::Average;
    float reactionSeconds = 0.35f;  // from first seeing a target to the first shot
    float aimErrorDegrees = 2.0f;   // spread of the aim point around the target, per target
    float turnDegreesPerFrame = 8.0f;
    float fireConeDegrees = 3.0f;  // fires once the aim is this close
    bool aimsForHead = false;
    bool kicks = false;          // kicks monsters in reach
    bool usesRocket = false;     // on groups
    bool usesStim = false;       // when hurt
    bool keepsDistance = false;  // backs off close monsters and throwers

    static std::optional<BotSkill> Named(std::string_view name);
    static const char* Name(Level level);
};

}  // namespace game
