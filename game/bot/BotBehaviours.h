#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "game/bot/BotMemory.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/BotSkill.h"
#include "game/bot/PlayerOps.h"

// The bot's behaviours, one small rule each, in the order BotPlayer::Think asks them. Each reads
// the frame's sight and the skill, keeps what it must in the bot's memory, draws from the dice
// only where the bot hesitates or varies, and answers with its share of the frame's operations.
namespace game::bot {

// Degrees folded into [-180, 180).
float WrapDegrees(float a);
// Yaw and pitch in degrees (pitch positive down) of the line from `from` to `to`.
glm::vec2 YawPitchTo(glm::vec3 from, glm::vec3 to);

// The floor's directions (x, z) for the stick's axes while the view faces `yawDegrees`.
struct Heading {
    glm::vec2 forward, right;
};
Heading HeadingOf(float yawDegrees);
// The stick that walks along `direction` on the floor.
glm::vec2 StickAlong(const Heading& heading, glm::vec2 direction);

// A turn of the view: the drag for this frame, at most the skill's turn, and how far the view
// was off before it.
struct Turn {
    glm::vec2 look{0.0f};
    float errorDegrees = 0.0f;
};
Turn TurnTowards(const BotSight& sight, const BotSkill& skill, glm::vec3 point, glm::vec2 offsetDegrees);

// Health gone: the bot leaves the controls alone.
bool IsDown(const BotSight& sight);

// The exit open: turn to it at eye level and walk in, stepping aside for a while when walking
// is held up.
PlayerOps WalkIntoExit(const BotSight& sight, const BotSkill& skill, BotMemory& memory, BotDice& dice, float dt);
// While walking into the exit: after a while without getting anywhere, starts a sidestep (in
// `memory`), first towards the middle of the arena, the other way when held up again soon after.
void WatchForHoldUp(const BotSight& sight, BotMemory& memory, BotDice& dice, float dt);

// The monsters that matter this frame.
struct Targets {
    const BotSight::Seen* target = nullptr;   // in view: the one locked on, else the nearest
    const BotSight::Seen* nearest = nullptr;  // in view or on the radar
    int throwersInView = 0;
};
// Who is where, the monster locked on (`lockedId`) kept while in view.
Targets Survey(const BotSight& sight, int lockedId);
// Surveys and locks on: a new target restarts the reaction and draws a fresh aim error.
Targets ChooseTarget(const BotSight& sight, const BotSkill& skill, BotMemory& memory, BotDice& dice, float dt);

// The magazine empty: reload from the spare rounds, or with none left switch weapons, each
// tapped again only after a wait. Sets `ops.reload` or `ops.toggleWeapon`.
void ReloadOrSwitchWhenEmpty(const BotSight& sight, BotMemory& memory, PlayerOps& ops);
// Turns onto the target (its head or body, by skill, off by the aim error) and holds fire once
// the reaction is over, the aim within the fire cone and rounds in the magazine. Sets
// `ops.look` and `ops.fire`; returns how far off the aim was.
float AimAndFire(const BotSight& sight, const BotSkill& skill, const BotMemory& memory, const BotSight::Seen& target,
                 PlayerOps& ops);
// Kicks a target in reach.
bool KicksTarget(const BotSight& sight, const BotSkill& skill, const BotSight::Seen& target);
// Fires a rocket at a target standing in a group of three or more, not too near, aimed at.
bool RocketsGroup(const BotSight& sight, const BotSkill& skill, const BotSight::Seen& target, float aimErrorDegrees);
// Nobody in view: the drag towards the nearest one on the radar.
glm::vec2 TurnTowardsRadar(const BotSight& sight, const BotSkill& skill, const BotSight::Seen& nearest);
// Nobody about: scans slowly round and tops the magazine up while it is clear. Sets `ops.look`
// and `ops.reload`.
void ScanAndTopUp(const BotSight& sight, const BotSkill& skill, BotMemory& memory, PlayerOps& ops);
// The stim pack at under half health.
bool UsesStim(const BotSight& sight, const BotSkill& skill);
// The stick that keeps monsters off: backing away from one too close (unless kicking it) and
// strafing, now one way, now the other, while throwers are in view.
glm::vec2 KeepDistance(const BotSkill& skill, const Targets& targets, bool kicking, BotMemory& memory, BotDice& dice,
                       float dt);
// Short of rounds or health and no monster at arm's length: the stick that walks to the
// nearest item that helps, when one is in reach.
std::optional<glm::vec2> StepToNeededItem(const BotSight& sight, const BotSight::Seen* nearest);
// The stick as `move`, unless it steps towards the rim or the bot stands far out (or idles
// off the middle): then the stick that walks back towards the middle.
glm::vec2 KeepOffTheRim(const BotSight& sight, glm::vec2 move);

}  // namespace game::bot
