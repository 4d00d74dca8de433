#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UITweener;
}  // namespace engine

namespace game {

class CharacterWeapon;
class CrossHair;
class GameUnit;
class InGameKickSkill;
class InGameSteamPackSkill;
class Player;
class ZoomScope;

// The battle HUD as far as the stage flow needs it: the stage clock that ends a timed stage,
// the endless clock, and the calls the battle managers make. Its widgets beyond the clock
// (health bar, banners, skill buttons, controls, radar) come with the HUD module; until then
// those calls only keep the values they were given.
class InGameUIBase : public engine::Behaviour {
public:
    engine::UILabel* timeLabel = nullptr;      // "StageGrade/TimeCount" under infoPanel
    engine::UITweener* timeCountTween = nullptr;  // played when 5 seconds remain
    engine::GameObject* infoPanel = nullptr;
    engine::GameObject* uiButtonPanel = nullptr;
    engine::GameObject* controlPanel = nullptr;
    engine::Behaviour* uiEnemyRadar = nullptr;
    engine::Behaviour* monsterStatusBar = nullptr;

    CharacterWeapon* characterWeapon = nullptr;
    // The player belongs to the run, which may end while this scene stays.
    engine::Ref<Player> playerUnit;
    GameUnit* gameUnit = nullptr;
    int nowStageTime = 0;
    float prevTime = 0.0f;
    bool onDeadPlayer = false;
    bool started = false;

    // What the labels would show.
    std::string timeText;
    int64_t nowGold = 0;
    int nowVornStone = 0;

    void SetPlayerInfo(CharacterWeapon* weapon, Player* player);
    void InstantiateControlUI() {}
    void SettingControlUI() {}
    void SetGameUnit(GameUnit* unit) { gameUnit = unit; }
    void StartGame();
    void RefreshNowGold(int64_t gold) { nowGold = gold; }
    void RefreshNowVornStone(int value) { nowVornStone = value; }
    void RefreshEndlessScore(int) {}
    void ShowItemFX(std::string_view, int) {}
    void ShowUnknownPowerEffect() {}
    void LoadScreenEffect(std::string_view) {}
    void PlayScreenEffect(std::string_view) {}
    void StopScreenEffect(std::string_view) {}
    // Kill feedback: what the banners and the stim-pack gauge would show.
    int stimPackCount = 0;
    int normalKillEffects = 0, headShotEffects = 0, kickEffects = 0;
    int attackPoints = 0;
    int lastAttackPoint = 0;
    bool lastAttackPointRed = false;
    void AddStimPackCount(int charge);
    void ShowNormalKillEffect() { ++normalKillEffects; }
    void ShowHeadShotEffect() { ++headShotEffects; }
    void ShowFlashKickEffect() { ++kickEffects; }
    // A floating damage number at `worldPosition`; red for a head hit.
    void SetAttackPoint(engine::Transform*, glm::vec3, int damage, bool red, bool) {
        ++attackPoints;
        lastAttackPoint = damage;
        lastAttackPointRed = red;
    }
    void GameOver();
    void BlockToPlayerAction();

    // Skill buttons, crosshair and sniper scope (the HUD template places them).
    CrossHair* crossHair = nullptr;
    InGameKickSkill* inGameKickSkill = nullptr;
    InGameSteamPackSkill* inGameStimPackSkill = nullptr;
    ZoomScope* zoomScope = nullptr;
    void SetupSkills();
    // Shows or hides the sniper scope, zooms with it and hides the weapon view behind it.
    void SetZoomScope(bool on);
    // The overlay and the weapon view alone, the zoom left as it is.
    void ShowZoomScope(bool on);

    void Update() override;

private:
    void Tick();
    static bool IsEndless();
};

}  // namespace game
