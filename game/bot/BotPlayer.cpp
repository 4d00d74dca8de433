/*
 * Turns the running battle into one frame of player operations, in two halves that meet only in
 * BotSight. Look reads the battle, camera, player, HUD and monster manager into plain values;
 * Think then decides from those values, the skill and what its memory and dice carry over from
 * earlier frames. A sight therefore has to be filled by Look before Think can act on the current
 * frame. MessageBoxAnswer stands apart from both and names the button that answers a message box.
 */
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
#include "game/bot/BotBehaviours.h"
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
constexpr float kItemReach = 6.0f;         // an item this near is noticed without looking at it
using bot::WrapDegrees;
using bot::YawPitchTo;

// The middle of the head a player sees: the head's hit box, a sibling of the marker above the
// head (the marker itself floats over it, where the status bar hangs).
glm::vec3 HeadOf(const Monster& m, glm::vec3 body) {
    // The marker's parent is the bone, so the marker's siblings, the hit box among them, are the
    // bone's children.
    const engine::Transform* bone = m.headNode ? m.headNode->parent() : nullptr;
    if (!bone) return body;
    for (const engine::Transform* child : bone->children()) {
        const DamageObject* part = child->gameObject()->GetComponent<DamageObject>();
        const engine::BoxCollider* box = part ? child->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
        // The box centre is in the child's own space, hence the transform to world space.
        if (box && part->part == DamageObject::Part::Head) return child->TransformPoint(box->center);
    }
    // No head box among the children: the bone itself is the closest point known.
    return bone->position();
}
}  // namespace

void BotSight::Look() {
    // Cleared before the checks below, so an early return leaves no monsters, items, battle or
    // exit from the last frame. Other fields keep their old values then, and mean nothing while
    // both flags are false.
    monsters.clear();
    items.clear();
    inBattle = exitOpen = false;
    PVEBattleManager* bm = PVEBattleManager::instance();
    const FPSCamera* cam = FPSCamera::instance();
    const Player* player = GameInitializer::localPlayer.Get();
    if (!bm || !cam || !player) return;
    inBattle = bm->onPlaying;
    // The next-stage portal (or the one out of the run), or after the last stage the final one.
    engine::GameObject* next =
        wantOut && bm->portalOut && bm->portalOut->activeInHierarchy() ? bm->portalOut.Get() : bm->portal.Get();
    // An inactive choice falls through to the final portal; the exit counts as open only if that
    // one is active too and the manager has its portal flag set.
    engine::GameObject* way = next && next->activeInHierarchy() ? next : bm->portalEnd.Get();
    exitOpen = bm->activePortal && way && way->activeInHierarchy();
    if (exitOpen) exit = way->transform()->position();
    const engine::Transform* view = cam->transform();
    eye = view->position();
    // The view's own angles come from the same function as the angles to monsters and items, so
    // the two can be subtracted directly.
    const glm::vec2 yp = YawPitchTo(eye, eye + view->forward());
    yaw = yp.x;
    pitch = yp.y;
    health = player->health();
    maxHealth = player->maxHealth();
    const CharacterWeaponData* weapon =
        GameInitializer::_characterWeapon ? GameInitializer::_characterWeapon->GetCurrentWeapon() : nullptr;
    // Without a weapon in hand all three counts read zero.
    bullet = weapon ? weapon->bullet : 0;
    auxiliary = weapon ? weapon->auxiliary : 0;
    magazine = weapon && weapon->weaponData ? weapon->weaponData->magazine() : 0;
    if (InGameUIBase* hud = InGameUIBase::Of(bm->inGameUIBase.Get())) {
        kickReady =
            hud->inGameKickSkill && hud->inGameKickSkill->isActiveAndEnabled() && hud->inGameKickSkill->IsUsable();
        const InGameSteamPackSkill* stim = hud->inGameStimPackSkill;
        // Ready means shown, not already running and charged with at least as many as one use
        // needs.
        stimReady = stim && stim->isActiveAndEnabled() && !stim->onUse && stim->chargeCount >= stim->UsableCount;
    }
    const InGameRocketSkill* rocket = PlayerOpsApplier::RocketButton();
    rocketReady = rocket && rocket->IsUsable();
    const MonsterManager* mm = GameInitializer::monsterManager.Get();
    // The view, health and buttons are filled by now; only the monster and item lists stay empty.
    if (!mm) return;
    for (const Monster* m : mm->monsterObjectListInStage) {
        if (!m || m->isDead() || m->IsSpawning()) continue;
        Seen s;
        s.id = m->unitId;
        // Without a body node, a point 0.8 above the monster's origin stands in for it.
        s.body = m->bodyNode ? m->bodyNode->position() : m->transform()->position() + glm::vec3(0.0f, 0.8f, 0.0f);
        s.head = HeadOf(*m, s.body);
        s.distance = glm::distance(eye, s.body);
        s.thrower = m->attackType == Monster::AttackType::Throw || m->attackType == Monster::AttackType::Magic;
        // Wrapping matters where yaw jumps from 180 to -180: facing 170 with a monster at -170 the
        // raw difference is -340, which wraps to 20 and is in view. Only yaw is tested, not height
        // or walls between.
        s.inView = std::abs(WrapDegrees(YawPitchTo(eye, s.body).x - yaw)) < kHalfViewDegrees;
        // A monster in view is listed at whatever distance; one outside the view only within radar
        // range.
        if (s.inView || s.distance < kRadarRange) monsters.push_back(s);
    }
    for (const auto& queue : mm->ItemPoolList) {
        queue->ForEachInPlay([&](const ItemBase& item) {
            if (item.nowState != ItemBase::eState::Idle) return;
            const bool ammo = dynamic_cast<const ItemAmmo*>(&item) != nullptr;
            if (!ammo && !dynamic_cast<const ItemMedKit*>(&item)) return;
            Item seen;
            seen.at = item.transform()->position();
            // Measured on the floor, since the eye's height would make an item underfoot seem
            // further off.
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
        // Compared with the text in the current language. Cancel is chosen only if such a button
        // exists; otherwise the answer stays OK.
        if (box->message && box->message->text() == engine::Localization::Get("Msg_StoreRate") &&
            engine::GameObject::Find("ButtonCancel"))
            return "ButtonCancel";
        // The nearest message box above the button decides; boxes further up are not looked at.
        break;
    }
    return "ButtonOK";
}

BotPlayer::BotPlayer(const BotSkill& skill, uint64_t seed) : skill_(skill), dice_(seed) {}

// The behaviours by priority: a dead bot does nothing, an open exit takes over, and in battle
// each adds its share to the frame, the later ones free to overrule where the stick goes.
PlayerOps BotPlayer::Think(const BotSight& sight, float dt) {
    // Ahead of the early returns, so the waits also run down while the bot is dead, leaving or out
    // of battle.
    memory_.CountDown(dt);
    if (bot::IsDown(sight)) return {};
    // Asked before inBattle, so the bot still walks out when the exit is open and the battle is no
    // longer on.
    if (sight.exitOpen) return bot::WalkIntoExit(sight, skill_, memory_, dice_, dt);
    if (!sight.inBattle) return {};

    // Chosen first because the lock, reaction and aim error it updates in memory are what
    // AimAndFire works from.
    const bot::Targets seen = bot::ChooseTarget(sight, skill_, memory_, dice_, dt);
    PlayerOps ops;
    bot::ReloadOrSwitchWhenEmpty(sight, memory_, ops);
    if (seen.target) {
        // The error is the one before this frame's turn, and the rocket is judged by the same
        // figure.
        const float aimError = bot::AimAndFire(sight, skill_, memory_, *seen.target, ops);
        ops.kick = bot::KicksTarget(sight, skill_, *seen.target);
        ops.rocket = bot::RocketsGroup(sight, skill_, *seen.target, aimError);
    } else if (seen.nearest) {
        ops.look = bot::TurnTowardsRadar(sight, skill_, *seen.nearest);
    } else {
        bot::ScanAndTopUp(sight, skill_, memory_, ops);
    }
    ops.stim = bot::UsesStim(sight, skill_);
    // Needs ops.kick settled above, as a monster being kicked is not backed away from. It runs
    // even if an item takes the stick next, so its strafing state keeps up.
    ops.move = bot::KeepDistance(skill_, seen, ops.kick, memory_, dice_, dt);
    if (const std::optional<glm::vec2> toItem = bot::StepToNeededItem(sight, seen.nearest)) ops.move = *toItem;
    // Last, so that the rim check covers whichever stick won, the item's included.
    ops.move = bot::KeepOffTheRim(sight, ops.move);
    return ops;
}

}  // namespace game
