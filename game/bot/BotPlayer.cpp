#include "game/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "game/battle/ItemAmmo.h"
#include "game/battle/ItemMedKit.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/bot/PlayerOpsApplier.h"
#include "game/controls/FPSCamera.h"
#include "game/flow/GameInitializer.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameRocketSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/InGameUIBase.h"
#include "game/popups/UIMessageBox.h"
#include "game/common/DamageObject.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"

namespace game {

namespace {
constexpr float kHalfViewDegrees = 50.0f;  // about half the horizontal view of a wide screen
constexpr float kKickReach = 2.4f;
constexpr float kTooClose = 3.5f;
constexpr float kGroupRadius = 5.0f;
constexpr float kStuckSeconds = 1.0f;   // walking this long and not this far is being held up
constexpr float kStuckDistance = 1.0f;
constexpr float kItemReach = 6.0f;    // an item this near is noticed without looking at it
constexpr float kItemDetour = 14.0f;  // the farthest the bot walks for a needed item
// The floor ends 30 m from the centre in a pit; the bot keeps off the last few metres.
constexpr float kSafeRadius = 24.0f;
// Monsters' blows push the player back; idle, the bot drifts back into the middle.
constexpr float kHomeRadius = 10.0f;
constexpr float kFarRadius = 16.0f;  // past this it heads inwards whatever it is doing (the spawn is at 26)

float WrapDegrees(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    return (a < 0.0f ? a + 360.0f : a) - 180.0f;
}

glm::vec2 YawPitchTo(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {glm::degrees(std::atan2(d.x, d.z)), -glm::degrees(std::atan2(d.y, flat))};
}
// The middle of the head a player sees: the head's hit box, a sibling of the marker above the
// head (the marker itself floats over it, where the status bar hangs).
glm::vec3 HeadOf(const Monster& m, glm::vec3 body) {
    const engine::Transform* bone = m.headNode ? m.headNode->parent() : nullptr;
    if (!bone) return body;
    for (const engine::Transform* child : bone->children()) {
        const DamageObject* part = child->gameObject()->GetComponent<DamageObject>();
        const engine::BoxCollider* box = part ? child->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
        if (box && part->part == DamageObject::Part::Head) return child->TransformPoint(box->center);
    }
    return bone->position();
}
}  // namespace

void BotSight::Look() {
    monsters.clear();
    items.clear();
    inBattle = exitOpen = false;
    PVEBattleManager* bm = PVEBattleManager::instance();
    const FPSCamera* cam = FPSCamera::instance();
    const Player* player = GameInitializer::localPlayer.Get();
    if (!bm || !cam || !player) return;
    inBattle = bm->onPlaying;
    // The next-stage portal (or the one out of the run), or after the last stage the final one.
    engine::GameObject* next = wantOut && bm->portalOut && bm->portalOut->activeInHierarchy() ? bm->portalOut.Get()
                                                                                               : bm->portal.Get();
    engine::GameObject* way = next && next->activeInHierarchy() ? next : bm->portalEnd.Get();
    exitOpen = bm->activePortal && way && way->activeInHierarchy();
    if (exitOpen) exit = way->transform()->position();
    const engine::Transform* view = cam->transform();
    eye = view->position();
    const glm::vec2 yp = YawPitchTo(eye, eye + view->forward());
    yaw = yp.x;
    pitch = yp.y;
    health = player->health();
    maxHealth = player->maxHealth();
    const CharacterWeaponData* weapon =
        GameInitializer::_characterWeapon ? GameInitializer::_characterWeapon->GetCurrentWeapon() : nullptr;
    bullet = weapon ? weapon->bullet : 0;
    auxiliary = weapon ? weapon->auxiliary : 0;
    magazine = weapon && weapon->weaponData ? weapon->weaponData->magazine() : 0;
    if (InGameUIBase* hud = InGameUIBase::Of(bm->inGameUIBase.Get())) {
        kickReady = hud->inGameKickSkill && hud->inGameKickSkill->isActiveAndEnabled() && hud->inGameKickSkill->IsUsable();
        const InGameSteamPackSkill* stim = hud->inGameStimPackSkill;
        stimReady = stim && stim->isActiveAndEnabled() && !stim->onUse && stim->chargeCount >= stim->UsableCount;
    }
    const InGameRocketSkill* rocket = PlayerOpsApplier::RocketButton();
    rocketReady = rocket && rocket->IsUsable();
    const MonsterManager* mm = GameInitializer::monsterManager.Get();
    if (!mm) return;
    for (const Monster* m : mm->monsterObjectListInStage) {
        if (!m || m->isDead() || m->IsSpawning()) continue;
        Seen s;
        s.id = m->unitId;
        s.body = m->bodyNode ? m->bodyNode->position() : m->transform()->position() + glm::vec3(0.0f, 0.8f, 0.0f);
        s.head = HeadOf(*m, s.body);
        s.distance = glm::distance(eye, s.body);
        s.thrower = m->attackType == Monster::AttackType::Throw || m->attackType == Monster::AttackType::Magic;
        s.inView = std::abs(WrapDegrees(YawPitchTo(eye, s.body).x - yaw)) < kHalfViewDegrees;
        if (s.inView || s.distance < kRadarRange) monsters.push_back(s);
    }
    for (const auto& queue : mm->ItemPoolList) {
        queue->ForEachInPlay([&](const ItemBase& item) {
            if (item.nowState != ItemBase::eState::Idle) return;
            const bool ammo = dynamic_cast<const ItemAmmo*>(&item) != nullptr;
            if (!ammo && !dynamic_cast<const ItemMedKit*>(&item)) return;
            Item seen;
            seen.at = item.transform()->position();
            seen.distance = glm::distance(glm::vec2(eye.x, eye.z), glm::vec2(seen.at.x, seen.at.z));
            seen.ammo = ammo;
            if (std::abs(WrapDegrees(YawPitchTo(eye, seen.at).x - yaw)) < kHalfViewDegrees || seen.distance < kItemReach)
                items.push_back(seen);
        });
    }
}

const char* MessageBoxAnswer() {
    engine::GameObject* ok = engine::GameObject::Find("ButtonOK");
    if (!ok || !ok->activeInHierarchy()) return nullptr;
    for (engine::Transform* t = ok->transform(); t; t = t->parent()) {
        const UIMessageBox* box = t->gameObject()->GetComponent<UIMessageBox>();
        if (!box) continue;
        if (box->message && box->message->text() == engine::Localization::Get("Msg_StoreRate") &&
            engine::GameObject::Find("ButtonCancel"))
            return "ButtonCancel";
        break;
    }
    return "ButtonOK";
}

BotPlayer::BotPlayer(const BotSkill& skill, uint64_t seed) : skill_(skill), rng_(seed ^ 0x9E3779B97F4A7C15ull) {}

float BotPlayer::NextUnit() {
    // splitmix64
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return float(double(z >> 11) / double(1ull << 53)) * 2.0f - 1.0f;
}

glm::vec2 BotPlayer::TurnTowards(const BotSight& sight, glm::vec3 point, glm::vec2 offset, float& errorDegrees) const {
    const glm::vec2 want = YawPitchTo(sight.eye, point) + offset;
    glm::vec2 turn{WrapDegrees(want.x - sight.yaw), want.y - sight.pitch};
    errorDegrees = glm::length(turn);
    const float most = skill_.turnDegreesPerFrame;
    if (errorDegrees > most) turn *= most / errorDegrees;
    return turn / PlayerOpsApplier::DegreesPerPixel();
}

PlayerOps BotPlayer::Think(const BotSight& sight, float dt) {
    PlayerOps ops;
    reloadWait_ = std::max(0.0f, reloadWait_ - dt);
    toggleWait_ = std::max(0.0f, toggleWait_ - dt);
    if (sight.maxHealth > 0 && sight.health <= 0) return ops;
    float error = 0.0f;
    if (sight.exitOpen) {
        // Straight into the exit, at eye level; sideways for a while when something in the way
        // holds it up.
        const glm::vec3 at{sight.exit.x, sight.eye.y, sight.exit.z};
        ops.look = TurnTowards(sight, at, glm::vec2(0.0f), error);
        const glm::vec2 here{sight.eye.x, sight.eye.z};
        sinceSidestep_ += dt;
        if (sidestep_ > 0.0f) {
            sidestep_ -= dt;
            ops.move = {strafe_, 0.2f};
        } else if (error < 30.0f) {
            ops.move = {0.0f, 1.0f};
            // Progress is judged over a while: pressed against something, the body jitters.
            stuck_ += dt;
            if (stuck_ >= kStuckSeconds && glm::distance(here, lastAt_) > kStuckDistance) {
                stuck_ = 0.0f;
                lastAt_ = here;
            } else if (stuck_ >= kStuckSeconds) {
                lastAt_ = here;
                // First towards the middle of the arena, where the barricades leave their gap;
                // held up again soon after, the other way.
                stuck_ = 0.0f;
                const float yawRad = glm::radians(sight.yaw);
                const glm::vec2 right{std::cos(yawRad), -std::sin(yawRad)};
                const float towardsMiddle = glm::dot(right, glm::vec2(-here.x, 0.0f)) >= 0.0f ? 1.0f : -1.0f;
                strafe_ = sinceSidestep_ < 4.0f ? -strafe_ : towardsMiddle;
                sidestep_ = 1.5f + 0.5f * std::abs(NextUnit());
                sinceSidestep_ = 0.0f;
            }
        }
        return ops;
    }
    if (!sight.inBattle) return ops;

    // The target: the one already aimed at while in view, else the nearest in view, else turn
    // towards the nearest on the radar.
    const BotSight::Seen* target = nullptr;
    const BotSight::Seen* nearest = nullptr;
    int nearThrowers = 0;
    for (const BotSight::Seen& s : sight.monsters) {
        if (!nearest || s.distance < nearest->distance) nearest = &s;
        if (s.thrower && s.inView) ++nearThrowers;
        if (!s.inView) continue;
        if (s.id == targetId_) {
            target = &s;
            break;
        }
        if (!target || s.distance < target->distance) target = &s;
    }
    if (target && target->id != targetId_) {
        targetId_ = target->id;
        react_ = skill_.reactionSeconds;
        aimOffset_ = glm::vec2(NextUnit(), NextUnit()) * skill_.aimErrorDegrees;
    }
    if (!target) targetId_ = -1;
    react_ = std::max(0.0f, react_ - dt);

    const bool empty = sight.bullet <= 0;
    if (empty && sight.auxiliary != 0 && reloadWait_ <= 0.0f) {
        ops.reload = true;
        reloadWait_ = 1.0f;
    } else if (empty && sight.auxiliary == 0 && toggleWait_ <= 0.0f) {
        ops.toggleWeapon = true;
        toggleWait_ = 2.0f;
    }

    if (target) {
        ops.look = TurnTowards(sight, skill_.aimsForHead ? target->head : target->body, aimOffset_, error);
        ops.fire = react_ <= 0.0f && error < skill_.fireConeDegrees && !empty;
        if (skill_.kicks && sight.kickReady && target->distance < kKickReach) ops.kick = true;
        if (skill_.usesRocket && sight.rocketReady && target->distance > kGroupRadius + 1.0f) {
            int group = 0;
            for (const BotSight::Seen& s : sight.monsters)
                if (glm::distance(s.body, target->body) < kGroupRadius) ++group;
            ops.rocket = group >= 3 && error < skill_.fireConeDegrees;
        }
    } else if (nearest) {
        ops.look = TurnTowards(sight, nearest->body, glm::vec2(0.0f), error);
    } else {
        // Nobody about: scan slowly, and top the magazine up while it is clear.
        ops.look = {skill_.turnDegreesPerFrame * 0.25f / PlayerOpsApplier::DegreesPerPixel(), 0.0f};
        if (sight.bullet < sight.magazine && sight.auxiliary != 0 && reloadWait_ <= 0.0f) {
            ops.reload = true;
            reloadWait_ = 2.0f;
        }
    }
    if (skill_.usesStim && sight.stimReady && sight.health * 2 < sight.maxHealth) ops.stim = true;
    if (skill_.keepsDistance && nearest) {
        if (nearest->distance < kTooClose && !ops.kick) ops.move.y = -1.0f;
        if (nearThrowers > 0) {
            strafeTime_ -= dt;
            if (strafeTime_ <= 0.0f) {
                strafe_ = -strafe_;
                strafeTime_ = 1.5f + NextUnit();
            }
            ops.move.x = strafe_;
        }
    }
    const float yawRad = glm::radians(sight.yaw);
    const glm::vec2 forward{std::sin(yawRad), std::cos(yawRad)}, right{std::cos(yawRad), -std::sin(yawRad)};
    const glm::vec2 at{sight.eye.x, sight.eye.z};
    // Ammunition running low, or health: walk over to the nearest such item, unless a monster is
    // at arm's length.
    const bool lowAmmo = sight.bullet + std::max(0, sight.auxiliary) < sight.magazine;
    const bool hurt = sight.health * 3 < sight.maxHealth * 2;
    if ((lowAmmo || hurt) && (!nearest || nearest->distance > kTooClose)) {
        const BotSight::Item* best = nullptr;
        for (const BotSight::Item& item : sight.items)
            if ((item.ammo ? lowAmmo : hurt) && item.distance < kItemDetour && (!best || item.distance < best->distance))
                best = &item;
        if (best && best->distance > 0.5f) {
            const glm::vec2 to = glm::normalize(glm::vec2(best->at.x, best->at.z) - at);
            ops.move = {glm::dot(to, right), glm::dot(to, forward)};
        }
    }
    // Never step towards the rim: walk back towards the centre instead.
    const glm::vec2 step = right * ops.move.x + forward * ops.move.y;
    const bool idle = ops.move == glm::vec2(0.0f);
    const float out = glm::length(at);
    if ((glm::length(at + step * 3.0f) > kSafeRadius || out > kFarRadius || (idle && out > kHomeRadius)) &&
        out > 1.0f) {
        const glm::vec2 in = -glm::normalize(at);
        ops.move = {glm::dot(in, right), glm::dot(in, forward)};
    }
    return ops;
}

}  // namespace game
