#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/battle/BattleHud.h"
#include "game/persistence/HudArrangement.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
class UILabel;
class UISlider;
class UITweener;
}  // namespace engine

namespace game {

class CharacterWeapon;
class CrossHair;
class ControlMoveJoystick;
class ControlUI;
class GameUnit;
class InGameKickSkill;
class InGameSteamPackSkill;
class Player;
class ZoomScope;

class PlayAllTween;
class PlayUIEffect;
class UIBalance;
class UIAttackPoint;
class UIEnemyRadar;
class UIMonsterStatusBar;
class UIScreenDamageEffect;
class UIWeaponInfo;

// The battle HUD: health bar, ammunition counter, stage clock that ends a timed stage (or the
// endless score and clock), currencies collected, pick-up flashes, kill banners, full-screen
// effects, damage numbers, radar, monster bars and the options popup. The battle managers
// call into it; the touch controls and skill buttons have files of their own.
class InGameUIBase : public BattleHud {
public:
    // The HUD the battle holds (as its BattleHud), as the HUD itself: it is the one implementation.
    static InGameUIBase* Of(BattleHud* hud) { return static_cast<InGameUIBase*>(hud); }

    // Pick-up slots of getItemLabel and getItemFX.
    enum ItemSlot { kGoldSlot = 0, kAmmoSlot = 1, kMedKitSlot = 2, kVornStoneSlot = 3 };
    static constexpr float kEmergencyFraction = 0.15f;
    static constexpr const char* kOptionPopupPath = "Study_Prefabs/Popup Option";
    static constexpr const char* kStimScreenEffect = "StimScreenPlayer";

    // Template widgets.
    engine::UITweener* uiTween = nullptr;
    engine::UILabel* uiHealthLabel = nullptr;
    engine::UILabel* uiHealthTotalLabel = nullptr;
    engine::UITweener* addHealthTween = nullptr;
    PlayAllTween* uiHealthDamagedTween = nullptr;
    engine::UITweener* emergencyTween = nullptr;
    engine::UILabel* nowGetGoldLabel = nullptr;
    engine::UILabel* nowGetVornStoneLabel = nullptr;
    engine::UILabel* endlessScoreLabel = nullptr;
    engine::UILabel* stageLabel = nullptr;
    engine::UILabel* stageGradeLabel = nullptr;
    PlayAllTween* timeCountTween = nullptr;  // played when 5 seconds remain
    engine::UISlider* uiHealth = nullptr;
    UIMonsterStatusBar* monsterStatusBar = nullptr;
    UIScreenDamageEffect* screenDamageEffect = nullptr;
    UIEnemyRadar* uiEnemyRadar = nullptr;
    PlayUIEffect* headShotEffect = nullptr;
    PlayUIEffect* normalKillEffect = nullptr;
    PlayUIEffect* flashKickEffect = nullptr;
    PlayUIEffect* unknownPowerEffect = nullptr;
    engine::UITweener* onIntervalTween = nullptr;
    engine::GameObject* infoPanel = nullptr;
    engine::GameObject* uiButtonPanel = nullptr;
    engine::GameObject* controlPanel = nullptr;
    std::array<engine::UILabel*, 4> getItemLabel{};
    std::array<PlayAllTween*, 4> getItemFX{};
    PlayAllTween* getAmmoTween = nullptr;

    engine::UILabel* timeLabel = nullptr;  // "StageGrade/TimeCount" under infoPanel
    UIAttackPoint* attackPoint = nullptr;
    // The options popup, created on first use.
    engine::Ref<UIBalance> popupOption;
    int prevHealth = 0;
    bool onEmergency = false;
    bool onInterval = false;

    CharacterWeapon* characterWeapon = nullptr;
    // The player belongs to the run, which may end while this scene stays.
    engine::Ref<Player> playerUnit;
    GameUnit* gameUnit = nullptr;
    int nowStageTime = 0;
    float prevTime = 0.0f;
    bool onDeadPlayer = false;
    bool started = false;

    std::string timeText;

    void SetPlayerInfo(CharacterWeapon* weapon, Player* player);
    // Touch controls (InGameUIBaseControls.cpp).
    std::array<ControlUI*, 3> ControlUIArray{};  // by BalanceManager::CONTROL_UI
    ControlUI* nowControlUI = nullptr;
    ControlMoveJoystick* joystick = nullptr;
    engine::Transform* moveTrans = nullptr;
    bool onMove = false;
    void InstantiateControlUI();
    void SettingControlUI() override;
    void OnFireBegin();
    void OnFireEnd();
    void OnReload();
    void OnZoomBegin();
    void OnZoomEnd();
    void OnJump();
    void OnToggleWeapon();
    void OnJumpWithoutPhyX();
    bool IsZoom() const;
    void SetActiveZoomButton(bool flag);
    bool GetJoysticDirection(glm::vec2& dir);
    void UpdatePVEInput();
    void StartMove();
    void EndMove();
    // The player's arrangement of the active layout's buttons and the skill buttons (applied by
    // SettingControlUI); the object of one of them, or null.
    void ApplyHudArrangement();
    engine::Transform* ArrangedButton(HudArrangement::Button button) const;
    // With toggled zoom: whether the zoom button counts as held down (each press flips it).
    bool zoomLatched = false;
    void SetGameUnit(GameUnit* unit) override;
    void StartGame() override;
    // Whether the player's controls act: from the start of play until the player's actions are
    // blocked (death, an exit), the time after the clock has opened the exits included. The
    // desktop controls follow the same rule.
    bool PlayerControlsActive() const;
    void RefreshNowGold(int64_t gold) override;
    void RefreshNowVornStone(int value) override;
    void RefreshEndlessScore(int value) override;
    // "Gold", "Ammo", "MedKit" or "VornStone"; other types show nothing.
    void ShowItemFX(std::string_view itemType, int value) override;
    void ShowUnknownPowerEffect() override;
    void LoadScreenEffect(std::string_view name) override;
    void PlayScreenEffect(std::string_view name) override;
    void StopScreenEffect(std::string_view name) override;
    // The hit-point listener of the player's unit.
    void EventHealth(int health, int maxHealth);
    void OpenOptionPopup();
    // Kill feedback: counts of the banners shown and the stim-pack charge handed on.
    int stimPackCount = 0;
    int normalKillEffects = 0, headShotEffects = 0, kickEffects = 0;
    void AddStimPackCount(int charge) override;
    void ShowNormalKillEffect() override;
    void ShowHeadShotEffect() override;
    void ShowFlashKickEffect() override;
    // A floating damage number at `worldPosition` on `parent`.
    void SetAttackPoint(engine::Transform* parent, glm::vec3 worldPosition, int point, glm::vec4 color,
                        bool toShield) override;
    int attackPoints = 0;  // damage numbers shown since the HUD started (one per hit)
    void GameOver() override;
    void BlockToPlayerAction() override;
    void SyncControlUI() override;
    void KickButtonUsed() override;
    void KickButtonCoolTime(float seconds) override;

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
    void UpdateIntervalIndicator();
    static bool IsEndless();
    // Label texts keep their capacity: the per-second and per-kill rewrites stay off the heap.
    std::string goldText_, vornStoneText_, scoreText_, healthText_, healthTotalText_, itemText_;
};

}  // namespace game
