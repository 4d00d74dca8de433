#pragma once
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/PauseStack.h"

namespace engine {
class GameObject;
class UIPopupList;
class UISlider;
class UIToggle;
}  // namespace engine

namespace game {

class BattleHud;

// The options popup, in the menu and (created by the HUD) in battle, where it pauses the game
// while open. Every setting applies at once and is stored when the popup closes.
class UIBalance : public engine::Behaviour {
public:
    enum class eSlider { PlayerRotateSpeed = 0, PlayerAimAssist = 1 };
    struct Range {
        float min, max;
    };

    UIBalance() { wantsUpdate_ = false; }

    // Template values.
    engine::GameObject* popup = nullptr;
    engine::UIPopupList* selectLanguage = nullptr;
    engine::UIPopupList* controlUI = nullptr;
    engine::UISlider* rotateSpeed = nullptr;
    engine::UISlider* aimAssist = nullptr;
    engine::UIToggle* autoKick = nullptr;
    engine::UIToggle* flashshot = nullptr;
    engine::UIToggle* screenEffect = nullptr;
    engine::UISlider* frameSkip = nullptr;
    engine::UISlider* uiScale = nullptr;  // 75, 100, 125 or 150 %
    engine::UIPopupList* resolution = nullptr;
    std::array<engine::GameObject*, 3> controlUI_Images{};
    // Opens the desktop bindings; hidden when that popup is not part of the build.
    engine::GameObject* controlsButton = nullptr;
    std::array<Range, 2> valueRange{{{0.1f, 0.3f}, {0.0f, 1.0f}}};  // by eSlider

    std::array<std::string, 3> strResolution;
    static glm::ivec2& DeviceDefaultResolution;
    engine::Ref<BattleHud> inGameUIBase;

    static constexpr const char* kDesktopControlsPath = "Study_Prefabs/Popup OptionDesktop";
    // The crosshair, zoom and flash settings, and the arranging of the chosen touch layout.
    static constexpr const char* kAccessibilityPath = "Study_Prefabs/Popup OptionAccess";
    static constexpr const char* kHudEditPath = "Study_Prefabs/Popup HudEdit";

    void SetupInGame(BattleHud* hud);
    void OpenPopup();
    void ClosePopup();
    bool isOpen() const;
    void GoMainMenu();
    void OpenDesktopControls();
    void OpenAccessibility();
    void OpenHudEdit();
    void ChangeControlUI();
    void ChangeLanguage();
    void ChangeResolution();

    // Reads every stored option into the camera, the layout choice and the profile, putting
    // values out of range back in range (a hand-edited or older store must not break play).
    static void LoadOptions();
    static void RefreshScreenEffect();
    static void RefreshResolution();
    static void DataSave();
    // The frame cap of a frame-slider position, and back (30, 45, 60).
    static int FrameOfSlider(float value);
    static float SliderOfFrame(int frame);
    // The UI scale in percent of a scale-slider position, and back.
    static int ScaleOfSlider(float value);
    static float SliderOfScale(int percent);
    static constexpr int kScaleSteps = 4;

    void Awake() override;
    void OnDestroy() override;

private:
    // A child popup over the options (nothing when its template is not part of the build).
    void OpenChild(const char* path);
    void FillResolution();
    void ShowPreview();
    bool InBattle() const { return static_cast<bool>(inGameUIBase); }

    engine::PauseToken pause_;
};

}  // namespace game
