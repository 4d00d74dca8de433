#include <utility>

#include "engine/anim/Animator.h"
#include "game/battle/BattleManager.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

void CharacterWeapon::StartStimPack(SkillEvent _startStimPackEvent, SkillEvent _endStimPackEvent, float lifeTime) {
    startStimPackEvent = std::move(_startStimPackEvent);
    endStimPackEvent = std::move(_endStimPackEvent);
    stimpackLifeTime = lifeTime;
    if (animator) animator->SetTrigger("ReqSkillStim");
    // The automatic kick holds back for three of its checks.
    if (BattleManager* bm = BattleManager::instance())
        if (CharacterWeapon* w = bm->characterWeapon()) w->kickDelayCount = 3;
}

}  // namespace game
