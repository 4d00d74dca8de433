#pragma once
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace game {

class GameUnit;

// The head-up display as the battle drives it: counters, banners, screen effects and the
// kick button. The HUD implements it in the layer above the battle.
class BattleHud : public engine::Behaviour {
public:
    virtual void SetGameUnit(GameUnit* unit) = 0;
    virtual void StartGame() = 0;
    virtual void GameOver() = 0;
    virtual void BlockToPlayerAction() = 0;
    // The options changed the control layout: the HUD shows the new one.
    virtual void SettingControlUI() = 0;
    // The same when the layout shown is not the stored one.
    virtual void SyncControlUI() = 0;

    virtual void RefreshNowGold(int64_t gold) = 0;
    virtual void RefreshNowVornStone(int value) = 0;
    virtual void RefreshEndlessScore(int value) = 0;

    virtual void ShowItemFX(std::string_view itemType, int value) = 0;
    virtual void ShowUnknownPowerEffect() = 0;
    virtual void LoadScreenEffect(std::string_view name) = 0;
    virtual void PlayScreenEffect(std::string_view name) = 0;
    virtual void StopScreenEffect(std::string_view name) = 0;
    virtual void AddStimPackCount(int charge) = 0;
    virtual void ShowNormalKillEffect() = 0;
    virtual void ShowHeadShotEffect() = 0;
    virtual void ShowFlashKickEffect() = 0;
    virtual void SetAttackPoint(engine::Transform* parent, glm::vec3 worldPosition, int point, glm::vec4 color,
                                bool toShield) = 0;

    // One kick used, and the cool-down that follows it, on the kick button.
    virtual void KickButtonUsed() = 0;
    virtual void KickButtonCoolTime(float seconds) = 0;
};

}  // namespace game
