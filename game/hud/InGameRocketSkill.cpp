/*
 * Turns a press into a switch to the skill weapon, followed by the cool-down. The weapon comes
 * from the battle manager and is looked up in Awake, in Start and on each press until found, so
 * neither side has to exist first.
 */
#include "game/hud/InGameRocketSkill.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITweener.h"
#include "game/battle/BattleManager.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

using Slot = CharacterWeapon::eWeaponSlot;

void InGameRocketSkill::Awake() {
    OnInit(kCoolTime);
    gameObject()->GetComponentsInChildren(tweeners, true);
    for (engine::UITweener* t : tweeners) t->ResetToBeginning();
    FindWeapon();
}

// The battle manager may arrive after the HUD.
void InGameRocketSkill::Start() { FindWeapon(); }

void InGameRocketSkill::FindWeapon() {
    if (playerWeapon) return;
    if (BattleManager* bm = BattleManager::instance()) playerWeapon = bm->characterWeapon();
}

void InGameRocketSkill::OnClick() {
    FindWeapon();
    CharacterWeapon* weapon = playerWeapon.Get();
    // Tested before anything is spent, so a refused switch costs neither a count nor a cool-down.
    if (isCoolTimeInProgress || !weapon || !weapon->CanChangeWeapon(Slot::SkillWeapon)) return;
    DecreaseCount();
    weapon->ChangeWeapon(Slot::SkillWeapon);
    StartCoolTime();
}

const engine::MessageTable* InGameRocketSkill::Messages() const {
    static const auto table = engine::MessageTable::Of<InGameRocketSkill>({
        {"OnClick", &InGameRocketSkill::OnClick},
    });
    return &table;
}

}  // namespace game
