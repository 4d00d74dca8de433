/*
 * Applies damage to monsters, books the resulting kills and picks the transform to aim at. Weapon
 * hits go through HitMonster and kicks through SetKickDamageToMonster; both show the attack point
 * first, apply the damage, then test isDead to choose a death handler. The death handlers share
 * BookKill for the counters and the HUD's stim pack charge, then add their own effect. HUD calls
 * are skipped when there is no HUD, while the counters still advance.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/battle/BattleHud.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"

namespace game {

// Names match exactly, case included; an unlisted monster still counts as a kill but adds 0
// charge.
int PVEBattleManager::StimPackCharge(std::string_view name) {
    if (name == "spiderNear") return 1;
    if (name == "Wolf" || name == "Bird") return 2;
    if (name == "Soldier" || name == "Spear_Soldier" || name == "Wolfman" || name == "spiderBlow") return 3;
    if (name == "MinoOld") return 6;
    return 0;
}

void PVEBattleManager::PlayAttackPoint(engine::Transform* parent, glm::vec3 worldPosition,
                                       GameUnit::eDamageArea hitAreaType, int damage, bool toShield) {
    if (BattleHud* hud = inGameUIBase.Get())
        hud->SetAttackPoint(parent, worldPosition, damage,
                            hitAreaType == GameUnit::eDamageArea::HEAD ? glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)
                                                                       : glm::vec4(1.0f),
                            toShield);
}

void PVEBattleManager::SetDamageToMonster(DamageInfo& info) { HitMonster(info, false); }

void PVEBattleManager::SetDamageToRangeMonster(DamageInfo& info) { HitMonster(info, true); }

void PVEBattleManager::HitMonster(DamageInfo& info, bool area) {
    Monster* monster = monsterManager ? monsterManager->GetMonster(info.hitUnitId) : nullptr;
    if (!monster || monster->isDead()) return;
    // Shown before the damage is applied, so the hit that uses up the shield is still drawn as a
    // shield hit.
    PlayAttackPoint(info.hitMonsterTrans, info.hitPos, info.hitAreaType, info.damage, monster->shieldHealth() > 0);
    if (area)
        monster->SetRemoteRangeDamage(info.weaponCode, info.damage, info.hitAreaType);
    else
        monster->SetRemoteDamage(info.weaponCode, info.damage, info.hitAreaType);
    // Monsters already dead were turned away above, so reaching this point dead means this hit
    // killed it and the kill is booked once.
    if (!monster->isDead()) return;
    if (info.hitAreaType == GameUnit::eDamageArea::HEAD)
        MonsterHeadShotDead(monster);
    else
        MonsterNormalDead(monster);
}

void PVEBattleManager::SetKickDamageToMonster(Monster* monster, int damage) {
    if (!monster || monster->isDead()) return;
    const int shield = monster->shieldHealth();
    // Worked out from the shield before the kick: with damage 30, a shield of 30 counts as broken,
    // while 31 or 0 does not.
    const bool shieldBroken = shield >= 1 && shield <= damage;
    const glm::vec3 body = monster->bodyNode ? monster->bodyNode->position() : monster->transform()->position();
    PlayAttackPoint(transform(), body, GameUnit::eDamageArea::BODY, damage, shield > 0);
    monster->SetRemoteDamage({}, damage, GameUnit::eDamageArea::BODY);
    if (monster->isDead())
        MonsterKickDead(monster);
    else
        monster->SetKickedState(shieldBroken);
}

void PVEBattleManager::BookKill(Monster* monster) {
    ++killMonsterCount;
    // Kills made once the portal is active raise the total but not this count.
    if (!activePortal) ++killMonsterCountInTime;
    if (BattleHud* hud = inGameUIBase.Get()) hud->AddStimPackCount(StimPackCharge(monster->GetName()));
}

void PVEBattleManager::MonsterNormalDead(Monster* monster) {
    BookKill(monster);
    if (BattleHud* hud = inGameUIBase.Get()) hud->ShowNormalKillEffect();
}

void PVEBattleManager::MonsterHeadShotDead(Monster* monster) {
    BookKill(monster);
    ++headshotCount;
    if (BattleHud* hud = inGameUIBase.Get()) hud->ShowHeadShotEffect();
    // No item drops once the portal is active, and the body node is needed for the drop's
    // position.
    if (!activePortal && monsterManager && monster->bodyNode)
        monsterManager->MakeItem(MonsterManager::eItemGetType::HeadShot, monster->GetName(),
                                 monster->bodyNode->position(), localPlayer);
}

void PVEBattleManager::MonsterKickDead(Monster* monster) {
    BookKill(monster);
    ++kickshotCount;
    if (BattleHud* hud = inGameUIBase.Get()) hud->ShowFlashKickEffect();
    if (!activePortal && monsterManager && monster->bodyNode)
        monsterManager->MakeItem(MonsterManager::eItemGetType::Kick, monster->GetName(), monster->bodyNode->position(),
                                 localPlayer);
}

// Returns the lowest-scoring node among living, fully spawned monsters in the cone, or null if
// there is none. isHeadOnly matters only when isAngleOnly is false.
engine::Transform* PVEBattleManager::getBestTarget(bool isAngleOnly, bool isHeadOnly) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const glm::vec3 eye = camera->transform()->position();
    const glm::vec3 forward = camera->transform()->forward();
    const float cone = camera->fieldOfView;
    float best = std::numeric_limits<float>::max();
    engine::Transform* closest = nullptr;
    auto angleOf = [&](glm::vec3 d) {
        const float len = glm::length(d);
        // A target exactly at the eye counts as angle 0, which avoids dividing by zero; the clamp
        // keeps rounding from pushing acos out of its domain and yielding NaN.
        return len > 0.0f ? glm::degrees(std::acos(std::clamp(glm::dot(forward, d / len), -1.0f, 1.0f))) : 0.0f;
    };
    auto score = [&](engine::Transform* candidate) {
        if (!candidate) return;
        const glm::vec3 d = candidate->position() - eye;
        const float s = std::sin(angleOf(d) * 0.017453292f);
        // Distance times sine is how far the target lies from the aim line. At 10 units and 30
        // degrees that is 5; at 4 units and 60 degrees about 3.5, so the nearer one wins. By angle
        // alone, 0.5 beats 0.87 and the first wins.
        const float value = isAngleOnly ? s : glm::length(d) * s;
        if (value < best) {
            best = value;
            closest = candidate;
        }
    };
    for (GameUnit* unit : GameUnit::gameUnits) {
        if (unit == localGameUnit) continue;
        auto* monster = dynamic_cast<Monster*>(unit);
        if (!monster || monster->isDead() || monster->IsSpawning() || !monster->bodyNode) continue;
        // The cone is tested against the body even when the head is what gets scored.
        if (angleOf(monster->bodyNode->position() - eye) > cone) continue;
        if (isAngleOnly) {
            score(monster->bodyNode);
            score(monster->headNode);
        } else {
            score(isHeadOnly ? monster->headNode : monster->bodyNode);
        }
    }
    return closest;
}

}  // namespace game

namespace game {

void PVEBattleManager::KickButtonUsed() {
    if (BattleHud* hud = inGameUIBase.Get()) hud->KickButtonUsed();
}

void PVEBattleManager::KickButtonCoolTime(float seconds) {
    if (BattleHud* hud = inGameUIBase.Get()) hud->KickButtonCoolTime(seconds);
}

}  // namespace game
