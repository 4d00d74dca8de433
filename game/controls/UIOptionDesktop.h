#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"
#include "engine/platform/ButtonPrompts.h"

namespace engine {
class UILabel;
}

namespace game {

// The desktop rows of the options: one row per game operation with its keyboard-or-mouse and
// its gamepad binding as the pad in use labels it (click one, then press the new key or button;
// Escape gives up), reset to the shipped bindings, mouse sensitivity and invert, the gamepad's
// dead zone and curve, and full screen. Opened from the options popup as a child popup; its values are stored as they change.
class UIOptionDesktop : public engine::Behaviour {
public:
    static constexpr size_t kRows = size_t(engine::GameAction::Count);
    static constexpr float kSensitivityStep = 0.1f, kDeadZoneStep = 0.05f, kCurveStep = 0.25f;

    std::array<engine::UILabel*, kRows> keyLabels{};
    std::array<engine::UILabel*, kRows> padLabels{};
    engine::UILabel* sensitivityLabel = nullptr;
    engine::UILabel* invertLabel = nullptr;
    engine::UILabel* deadZoneLabel = nullptr;
    engine::UILabel* curveLabel = nullptr;
    engine::UILabel* fullScreenLabel = nullptr;
    engine::UILabel* messageLabel = nullptr;

    void OnClickKey(int action);
    void OnClickPad(int action);
    void OnClickReset();
    void OnSensitivity(int direction);
    void OnDeadZone(int direction);
    void OnCurve(int direction);
    void OnInvert();
    void OnFullScreen();
    void OnClickClose();
    // Shows the live bindings and settings.
    void Refresh();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static void Store();
    // One step of a stepped setting, kept inside its range.
    void StepSetting(bool (*set)(float), float value, float step, float lo, float hi);
    bool wasCapturing_ = false;
    engine::ButtonPrompts::State shown_;
};

}  // namespace game
