/*
 * Routes each hit to the player or to a monster and keeps the pointers to the local player in
 * step. Both SetDamage overloads compare the hit unit's id with the local session;
 * SetDamageToPlayer then applies the damage and either ends the run through StopPlay or pushes the
 * player away from the attacker. SetLocalPlayer fills the pointers these steps rely on, and
 * ClearPlayerAndMonster empties them when the run is left. Screen effects are passed on to the HUD
 * while there is one.
 */
#include "game/battle/PVEBattleManager.h"

#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/PauseStack.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Localization.h"
#include "game/battle/BattleManagerInfo.h"
#include "game/battle/MonsterManager.h"
#include "game/common/SlowMotion.h"
#include "game/common/ControlState.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableExp.h"
#include "game/data/DataTableLevel.h"
#include "game/common/SplashControl.h"
#include "game/common/RunState.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/battle/BattleHud.h"
#include "game/popups/LuckyBoxDraw.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxGet.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"

// Hits on the player and on monsters, the run's players and the screen effects they set off.

namespace game {

// Derives the other pointers from the one object, so null clears them together. A unit that is not
// a Player leaves `localPlayer` null with `localGameUnit` set, which is why the two are checked
// separately below.
void PVEBattleManager::SetLocalPlayer(engine::GameObject* go) {
    localPlayerObject = go;
    localGameUnit = go ? go->GetComponent<GameUnit>() : nullptr;
    localPlayer = dynamic_cast<Player*>(localGameUnit);
    engine::Transform* import = go ? go->transform()->Find("Import") : nullptr;
    throwTarget = import;
    if (BattleHud* hud = inGameUIBase.Get()) hud->SetGameUnit(localGameUnit);
}

void PVEBattleManager::SetDamage(DamageInfo& info) {
    if (info.hitUnitId == localSession)
        SetDamageToPlayer(info.atkUnitId, info.hitUnitId, info.damage);
    else
        SetDamageToMonster(info);
}

void PVEBattleManager::SetDamage(DamageInfo& info, float range) {
    // The fraction is cut off: 25 damage at 0.5 gives 12. The result is written into the caller's
    // struct, so passing the same one again scales it twice.
    info.damage = static_cast<int>(float(info.damage) * range);
    if (info.hitUnitId == localSession)
        SetDamageToPlayer(info.atkUnitId, info.hitUnitId, info.damage);
    else
        SetDamageToRangeMonster(info);
}

// Names must match exactly; an unlisted attacker gives a distance of 0.
float PVEBattleManager::PushBackDistance(std::string_view attackerName) {
    if (attackerName == "Soldier") return 1.0f;
    if (attackerName == "Wolf") return 0.5f;
    if (attackerName == "Wolfman") return 1.5f;
    if (attackerName == "MinoOld" || attackerName == "MinoOldFar") return 2.0f;
    return 0.0f;
}

void PVEBattleManager::SetDamageToPlayer(int attackPlayer, int, int damage) {
    GameUnit* unit = localGameUnit;
    // A player who is already dead takes no further hits, so the death below is not played again.
    if (!unit || unit->isDead()) return;
    // Every hit on the player counts as a head hit.
    unit->SetRemoteDamage("", damage, GameUnit::eDamageArea::HEAD);
    // At grade 0 the damage still counts, but without the hit reaction and the screen effect.
    if (RunState::Current().nowStageGrade > 0) {
        if (localPlayer) localPlayer->SetDamage();
        PlayScreenEffect("DamageScreenPlayer");
    }
    if (unit->health() <= 0) {
        SlowMotion::instance()->Play(SLOWMOTION_PLAYER_DEATH);
        // Must be set before StopPlay, whose CheckFirstPlay would otherwise report the death as
        // "DeadZone".
        byMonster = true;
        StopPlay();
        return;
    }
    if (!localPlayer) return;
    for (GameUnit* other : GameUnit::gameUnits) {
        // Looks up the attacker by id and skips the player's own unit. If the attacker has left
        // the list, or is not a Monster, the hit stands without a push.
        if (other->unitId != attackPlayer || other == unit) continue;
        if (auto* monster = dynamic_cast<Monster*>(other))
            localPlayer->SetThrustState(PushBackDistance(monster->GetName()), monster->transform()->position());
        return;
    }
}

void PVEBattleManager::SetupPlayersReady() {
    engine::Shader::SetGlobalTexture("_CubeMap",
                                     engine::Resources::Load<engine::Texture>("Model/Level/Skybox/Sky_Texture/sun12"));
}

// Holds one entry or none. The list is a member rebuilt on each call, so a reference kept by a
// caller changes with the next one.
const std::vector<engine::GameObject*>& PVEBattleManager::GetPlayers() {
    players_.clear();
    if (localPlayerObject) players_.push_back(localPlayerObject);
    return players_;
}

void PVEBattleManager::ClearPlayerAndMonster() {
    if (monsterManager) engine::Object::Destroy(monsterManager->gameObject());
    if (localPlayerObject) engine::Object::Destroy(localPlayerObject);
    engine::Object::Destroy(gameObject());
    // With these null, later calls such as SetDamageToPlayer return early instead of reaching
    // destroyed objects.
    monsterManager = nullptr;
    localPlayerObject = nullptr;
    localPlayer = nullptr;
    localGameUnit = nullptr;
    ClearInstance();
}

void PVEBattleManager::LoadScreenEffect(std::string_view name) {
    if (BattleHud* hud = inGameUIBase.Get()) hud->LoadScreenEffect(name);
}

void PVEBattleManager::PlayScreenEffect(std::string_view name) {
    if (BattleHud* hud = inGameUIBase.Get()) hud->PlayScreenEffect(name);
}

void PVEBattleManager::StopScreenEffect(std::string_view name) {
    if (BattleHud* hud = inGameUIBase.Get()) hud->StopScreenEffect(name);
}

}  // namespace game
