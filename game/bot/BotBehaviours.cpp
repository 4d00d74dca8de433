/*
 * Turns what the bot sees into one frame of looking, moving and shooting, in small steps that a
 * caller combines. What lasts between frames is in BotMemory: the locked target, the waits and the
 * sidestep. ChooseTarget sets the reaction time and aim offset that AimAndFire reads, so it comes
 * first. KeepOffTheRim may replace a finished move, so it comes last. reloadWait and toggleWait
 * are set and tested here but not counted down; the caller has to do that.
 */
#include "game/bot/BotBehaviours.h"

#include <algorithm>
#include <cmath>

#include "game/bot/PlayerOpsApplier.h"

namespace game::bot {

namespace {
constexpr float kKickReach = 2.4f;
constexpr float kTooClose = 3.5f;
constexpr float kGroupRadius = 5.0f;
constexpr float kStuckSeconds = 1.0f;  // walking this long and not this far is being held up
constexpr float kStuckDistance = 1.0f;
constexpr float kItemDetour = 14.0f;  // the farthest the bot walks for a needed item
// The floor ends 30 m from the centre in a pit; the bot keeps off the last few metres.
constexpr float kSafeRadius = 24.0f;
// Monsters' blows push the player back; idle, the bot drifts back into the middle.
constexpr float kHomeRadius = 10.0f;
constexpr float kFarRadius = 16.0f;  // past this it heads inwards whatever it is doing (the spawn is at 26)

glm::vec2 OnFloor(glm::vec3 p) { return {p.x, p.z}; }
bool MagazineEmpty(const BotSight& sight) { return sight.bullet <= 0; }
}  // namespace

// Gives an angle from -180 up to but not including 180. fmod keeps the sign of its input, so a
// negative remainder gets a full turn added: 190 becomes -170 and -190 becomes 170.
float WrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return (a < 0.0f ? a + 360.0f : a) - 180.0f;
}

// Yaw is 0 along +z and grows towards +x; pitch is negated, so looking up is negative.
glm::vec2 YawPitchTo(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {glm::degrees(std::atan2(d.x, d.z)), -glm::degrees(std::atan2(d.y, flat))};
}

Heading HeadingOf(float yawDegrees) {
    const float yawRad = glm::radians(yawDegrees);
    return {{std::sin(yawRad), std::cos(yawRad)}, {std::cos(yawRad), -std::sin(yawRad)}};
}

// Projects a floor direction onto the heading's axes, giving x to the right and y forward. At yaw
// 90, world +x is straight ahead and gives (0, 1).
glm::vec2 StickAlong(const Heading& heading, glm::vec2 direction) {
    return {glm::dot(direction, heading.right), glm::dot(direction, heading.forward)};
}

// The error is measured before the turn is capped, so callers see how far off the aim was at the
// start of the frame. Capping scales both axes together: a turn of (6, 8) with a limit of 5
// reports 10 and turns (3, 4).
Turn TurnTowards(const BotSight& sight, const BotSkill& skill, glm::vec3 point, glm::vec2 offsetDegrees) {
    const glm::vec2 want = YawPitchTo(sight.eye, point) + offsetDegrees;
    glm::vec2 turn{WrapDegrees(want.x - sight.yaw), want.y - sight.pitch};
    Turn t;
    t.errorDegrees = glm::length(turn);
    const float most = skill.turnDegreesPerFrame;
    if (t.errorDegrees > most) turn *= most / t.errorDegrees;
    t.look = turn / PlayerOpsApplier::DegreesPerPixel();
    return t;
}

bool IsDown(const BotSight& sight) { return sight.maxHealth > 0 && sight.health <= 0; }

PlayerOps WalkIntoExit(const BotSight& sight, const BotSkill& skill, BotMemory& memory, BotDice& dice, float dt) {
    PlayerOps ops;
    const Turn turn = TurnTowards(sight, skill, {sight.exit.x, sight.eye.y, sight.exit.z}, glm::vec2(0.0f));
    ops.look = turn.look;
    memory.sinceSidestep += dt;
    if (memory.sidestep > 0.0f) {
        memory.sidestep -= dt;
        ops.move = {memory.strafe, 0.2f};
    } else if (turn.errorDegrees < 30.0f) {
        ops.move = {0.0f, 1.0f};
        WatchForHoldUp(sight, memory, dice, dt);
    }
    return ops;
}

// `stuck` gathers walking time; each time it reaches a second, the position is compared with the
// previous sample, and a metre or less starts a sidestep.
void WatchForHoldUp(const BotSight& sight, BotMemory& memory, BotDice& dice, float dt) {
    // Progress is judged over a while: pressed against something, the body jitters.
    memory.stuck += dt;
    if (memory.stuck < kStuckSeconds) return;
    memory.stuck = 0.0f;
    const glm::vec2 here = OnFloor(sight.eye);
    const bool moved = glm::distance(here, memory.lastAt) > kStuckDistance;
    memory.lastAt = here;
    if (moved) return;
    // The barricades leave their gap in the middle of the arena.
    const float towardsMiddle = glm::dot(HeadingOf(sight.yaw).right, glm::vec2(-here.x, 0.0f)) >= 0.0f ? 1.0f : -1.0f;
    // Held up again within 4 s of the last sidestep, that side did not help, so the bot tries the
    // other one. KeepDistance flips this same `strafe`.
    memory.strafe = memory.sinceSidestep < 4.0f ? -memory.strafe : towardsMiddle;
    memory.sidestep = 1.5f + 0.5f * std::abs(dice.NextUnit());
    memory.sinceSidestep = 0.0f;
}

// A locked monster still in view wins over a nearer one, so the aim does not flick between them.
// The pointers lead into sight.monsters and last only as long as it does.
Targets Survey(const BotSight& sight, int lockedId) {
    Targets t;
    for (const BotSight::Seen& s : sight.monsters) {
        if (!t.nearest || s.distance < t.nearest->distance) t.nearest = &s;
        if (s.thrower && s.inView) ++t.throwersInView;
        if (!s.inView) continue;
        if (s.id == lockedId) {
            t.target = &s;
            break;
        }
        if (!t.target || s.distance < t.target->distance) t.target = &s;
    }
    return t;
}

Targets ChooseTarget(const BotSight& sight, const BotSkill& skill, BotMemory& memory, BotDice& dice, float dt) {
    const Targets t = Survey(sight, memory.targetId);
    // The aim error is drawn once per target and held, not redrawn each frame. Losing sight clears
    // the lock, so the same monster seen again costs a new reaction time.
    if (t.target && t.target->id != memory.targetId) {
        memory.targetId = t.target->id;
        memory.react = skill.reactionSeconds;
        memory.aimOffset = glm::vec2(dice.NextUnit(), dice.NextUnit()) * skill.aimErrorDegrees;
    }
    if (!t.target) memory.targetId = -1;
    memory.react = std::max(0.0f, memory.react - dt);
    return t;
}

// Only a reserve of exactly 0 switches weapons; a negative one still reloads. The waits keep the
// request from being repeated every frame.
void ReloadOrSwitchWhenEmpty(const BotSight& sight, BotMemory& memory, PlayerOps& ops) {
    if (!MagazineEmpty(sight)) return;
    if (sight.auxiliary != 0 && memory.reloadWait <= 0.0f) {
        ops.reload = true;
        memory.reloadWait = 1.0f;
    } else if (sight.auxiliary == 0 && memory.toggleWait <= 0.0f) {
        ops.toggleWeapon = true;
        memory.toggleWait = 2.0f;
    }
}

float AimAndFire(const BotSight& sight, const BotSkill& skill, const BotMemory& memory, const BotSight::Seen& target,
                 PlayerOps& ops) {
    const Turn turn = TurnTowards(sight, skill, skill.aimsForHead ? target.head : target.body, memory.aimOffset);
    ops.look = turn.look;
    ops.fire = memory.react <= 0.0f && turn.errorDegrees < skill.fireConeDegrees && !MagazineEmpty(sight);
    return turn.errorDegrees;
}

bool KicksTarget(const BotSight& sight, const BotSkill& skill, const BotSight::Seen& target) {
    return skill.kicks && sight.kickReady && target.distance < kKickReach;
}

bool RocketsGroup(const BotSight& sight, const BotSkill& skill, const BotSight::Seen& target, float aimErrorDegrees) {
    // Never at a group close enough for the blast to reach the bot.
    if (!(skill.usesRocket && sight.rocketReady && target.distance > kGroupRadius + 1.0f)) return false;
    // The target counts itself, so two others within 5 m of it are enough.
    const auto group = std::count_if(sight.monsters.begin(), sight.monsters.end(), [&](const BotSight::Seen& s) {
        return glm::distance(s.body, target.body) < kGroupRadius;
    });
    return group >= 3 && aimErrorDegrees < skill.fireConeDegrees;
}

glm::vec2 TurnTowardsRadar(const BotSight& sight, const BotSkill& skill, const BotSight::Seen& nearest) {
    return TurnTowards(sight, skill, nearest.body, glm::vec2(0.0f)).look;
}

void ScanAndTopUp(const BotSight& sight, const BotSkill& skill, BotMemory& memory, PlayerOps& ops) {
    ops.look = {skill.turnDegreesPerFrame * 0.25f / PlayerOpsApplier::DegreesPerPixel(), 0.0f};
    if (sight.bullet < sight.magazine && sight.auxiliary != 0 && memory.reloadWait <= 0.0f) {
        ops.reload = true;
        memory.reloadWait = 2.0f;
    }
}

bool UsesStim(const BotSight& sight, const BotSkill& skill) {
    // Doubling avoids integer division's rounding: 50 of 101 counts as under half.
    return skill.usesStim && sight.stimReady && sight.health * 2 < sight.maxHealth;
}

glm::vec2 KeepDistance(const BotSkill& skill, const Targets& targets, bool kicking, BotMemory& memory, BotDice& dice,
                       float dt) {
    glm::vec2 move{0.0f};
    if (!skill.keepsDistance || !targets.nearest) return move;
    if (targets.nearest->distance < kTooClose && !kicking) move.y = -1.0f;
    if (targets.throwersInView > 0) {
        memory.strafeTime -= dt;
        if (memory.strafeTime <= 0.0f) {
            memory.strafe = -memory.strafe;
            memory.strafeTime = 1.5f + dice.NextUnit();
        }
        move.x = memory.strafe;
    }
    return move;
}

std::optional<glm::vec2> StepToNeededItem(const BotSight& sight, const BotSight::Seen* nearest) {
    // Low means less than one full magazine in all, with a negative reserve taken as none. Hurt
    // means under two thirds: 66 of 100 is, 67 is not.
    const bool lowAmmo = sight.bullet + std::max(0, sight.auxiliary) < sight.magazine;
    const bool hurt = sight.health * 3 < sight.maxHealth * 2;
    if (!((lowAmmo || hurt) && (!nearest || nearest->distance > kTooClose))) return std::nullopt;
    const BotSight::Item* best = nullptr;
    for (const BotSight::Item& item : sight.items)
        if ((item.ammo ? lowAmmo : hurt) && item.distance < kItemDetour && (!best || item.distance < best->distance))
            best = &item;
    if (!(best && best->distance > 0.5f)) return std::nullopt;
    return StickAlong(HeadingOf(sight.yaw), glm::normalize(OnFloor(best->at) - OnFloor(sight.eye)));
}

// Replaces the whole move with a full step to the centre when it leads too far out. At 12 m a
// walking bot is left alone but an idle one is sent inwards. Within 1 m of the centre nothing
// changes, which also keeps normalize from a zero vector.
glm::vec2 KeepOffTheRim(const BotSight& sight, glm::vec2 move) {
    const Heading heading = HeadingOf(sight.yaw);
    const glm::vec2 at = OnFloor(sight.eye);
    const glm::vec2 step = heading.right * move.x + heading.forward * move.y;
    const bool idle = move == glm::vec2(0.0f);
    const float out = glm::length(at);
    const bool outwards = glm::length(at + step * 3.0f) > kSafeRadius || out > kFarRadius || (idle && out > kHomeRadius);
    if (!(outwards && out > 1.0f)) return move;
    return StickAlong(heading, -glm::normalize(at));
}

}  // namespace game::bot
