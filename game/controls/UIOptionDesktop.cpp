#include "game/controls/UIOptionDesktop.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/InputBindings.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "game/popups/PopupManager.h"

namespace game {

using engine::DesktopSettings;
using engine::GameAction;
using engine::InputBindings;
using engine::InputMap;

namespace {
// Every key or button an operation has on one side (keyboard and mouse, or gamepad).
std::string BindingText(GameAction a, bool gamepad) {
    const InputMap::PadLabels labels = InputMap::ConnectedPadLabels();
    std::string text;
    for (const InputMap::Binding& b : InputBindings::map().bindings) {
        if (b.action != a || InputMap::IsGamepad(b.device) != gamepad) continue;
        if (!text.empty()) text += ", ";
        text += InputMap::DisplayName(b.device, b.code, labels);
    }
    return text.empty() ? "-" : text;
}

void SetText(engine::UILabel* label, std::string_view text) {
    if (label) label->SetText(text);
}

std::string OnOff(bool on) { return engine::Localization::Get(on ? "OptionDesktop_On" : "OptionDesktop_Off"); }
}  // namespace

void UIOptionDesktop::OnEnable() { Refresh(); }

void UIOptionDesktop::Refresh() {
    for (size_t a = 0; a < kRows; ++a) {
        SetText(keyLabels[a], BindingText(GameAction(a), false));
        SetText(padLabels[a], BindingText(GameAction(a), true));
    }
    if (InputBindings::capturing()) {
        const size_t a = size_t(InputBindings::captureAction());
        auto& labels = InputBindings::capturingGamepad() ? padLabels : keyLabels;
        SetText(labels[a], "[FFD25B]" + engine::Localization::Get("OptionDesktop_PressKey") + "[-]");
    }
    SetText(sensitivityLabel, fmt::format("{:.1f}", DesktopSettings::mouseSensitivity()));
    SetText(invertLabel, OnOff(DesktopSettings::mouseInvert()));
    SetText(deadZoneLabel, fmt::format("{:.2f}", DesktopSettings::gamepadDeadZone()));
    SetText(curveLabel, fmt::format("{:.2f}", DesktopSettings::gamepadCurve()));
    SetText(fullScreenLabel, OnOff(DesktopSettings::fullScreen()));
    const std::string& message = InputBindings::message();
    SetText(messageLabel, message.empty() ? std::string() : "[FF5B5B]" + message + "[-]");
}

void UIOptionDesktop::Update() {
    // A capture ends with the next press, which the platform takes: show what it bound.
    if (wasCapturing_ && !InputBindings::capturing()) Refresh();
    wasCapturing_ = InputBindings::capturing();
}

void UIOptionDesktop::OnClickKey(int action) {
    if (action < 0 || size_t(action) >= kRows) return;
    InputBindings::StartCapture(GameAction(action), false);
    wasCapturing_ = true;
    Refresh();
}

void UIOptionDesktop::OnClickPad(int action) {
    if (action < 0 || size_t(action) >= kRows) return;
    InputBindings::StartCapture(GameAction(action), true);
    wasCapturing_ = true;
    Refresh();
}

void UIOptionDesktop::OnClickReset() {
    InputBindings::ResetToDefaults();
    Refresh();
}

void UIOptionDesktop::StepSetting(bool (*set)(float), float value, float step, float lo, float hi) {
    set(std::clamp(value + step, lo, hi));
    Store();
    Refresh();
}

void UIOptionDesktop::OnSensitivity(int direction) {
    StepSetting(DesktopSettings::SetMouseSensitivity, DesktopSettings::mouseSensitivity(),
                float(direction) * kSensitivityStep, DesktopSettings::kMinSensitivity, DesktopSettings::kMaxSensitivity);
}

void UIOptionDesktop::OnDeadZone(int direction) {
    StepSetting(DesktopSettings::SetGamepadDeadZone, DesktopSettings::gamepadDeadZone(),
                float(direction) * kDeadZoneStep, 0.0f, InputMap::kMaxDeadZone);
}

void UIOptionDesktop::OnCurve(int direction) {
    StepSetting(DesktopSettings::SetGamepadCurve, DesktopSettings::gamepadCurve(), float(direction) * kCurveStep,
                InputMap::kMinCurve, InputMap::kMaxCurve);
}

void UIOptionDesktop::OnInvert() {
    DesktopSettings::SetMouseInvert(!DesktopSettings::mouseInvert());
    Store();
    Refresh();
}

void UIOptionDesktop::OnFullScreen() {
    DesktopSettings::SetFullScreen(!DesktopSettings::fullScreen());
    Store();
    Refresh();
}

void UIOptionDesktop::OnClickClose() {
    PopupManager::Close(gameObject());
}

void UIOptionDesktop::OnDestroy() {
    // A capture must not outlive its row: the next key would bind without anyone asking.
    InputBindings::CancelCapture();
}

void UIOptionDesktop::Store() { engine::PlayerPrefs::Save(); }

}  // namespace game
