/*
 * Shows the live key and pad bindings and the desktop settings, and changes them straight in
 * InputBindings and DesktopSettings, which hold the real values. A click on a binding only starts
 * a capture; the press that ends it is taken elsewhere, so Update polls for the end and refreshes
 * the rows. Setting changes go through the setter, then Store, then Refresh, so the labels show
 * what the setting now holds.
 */
#include "game/controls/UIOptionDesktop.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/ButtonPrompts.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/InputBindings.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "game/popups/PopupManager.h"

namespace game {

using engine::ButtonPrompts;
using engine::DesktopSettings;
using engine::GameAction;
using engine::InputBindings;
using engine::InputMap;

namespace {
void SetText(engine::UILabel* label, std::string_view text) {
    if (label) label->SetText(text);
}

std::string OnOff(bool on) { return engine::Localization::Get(on ? "OptionDesktop_On" : "OptionDesktop_Off"); }
}  // namespace

void UIOptionDesktop::OnEnable() { Refresh(); }

// Rewrites every label from the live state, and remembers the prompt state it was drawn with so
// that Update can tell when the labels are out of date.
void UIOptionDesktop::Refresh() {
    // The pad column prints the labels of the pad in the player's hands.
    shown_ = ButtonPrompts::state();
    const InputMap::PadLabels labels = ButtonPrompts::padLabels();
    const InputMap& map = InputBindings::map();
    for (size_t a = 0; a < kRows; ++a) {
        SetText(keyLabels[a], ButtonPrompts::BindingsText(map, GameAction(a), false, labels));
        SetText(padLabels[a], ButtonPrompts::BindingsText(map, GameAction(a), true, labels));
    }
    std::string message = InputBindings::message();
    // While a capture waits, its row is overwritten after the loop above has filled it, so the
    // prompt replaces the old binding, and the cancel hint replaces any message.
    if (InputBindings::capturing()) {
        const size_t a = size_t(InputBindings::captureAction());
        const bool pad = InputBindings::capturingGamepad();
        SetText((pad ? padLabels : keyLabels)[a],
                "[FFD25B]" + engine::Localization::Get(pad ? "OptionDesktop_PressButton" : "OptionDesktop_PressKey") +
                    "[-]");
        // Only this key gives a capture up, whichever side waits.
        message = engine::TextFormat::Format(engine::Localization::Get("OptionDesktop_CaptureCancel"),
                                             InputMap::DisplayName(InputMap::Device::Key, SDLK_ESCAPE));
    }
    SetText(sensitivityLabel, fmt::format("{:.1f}", DesktopSettings::mouseSensitivity()));
    SetText(invertLabel, OnOff(DesktopSettings::mouseInvert()));
    SetText(deadZoneLabel, fmt::format("{:.2f}", DesktopSettings::gamepadDeadZone()));
    SetText(curveLabel, fmt::format("{:.2f}", DesktopSettings::gamepadCurve()));
    SetText(fullScreenLabel, OnOff(DesktopSettings::fullScreen()));
    const char* colour = InputBindings::capturing() ? "[FFD25B]" : "[FF5B5B]";
    // The capture hint is yellow and any other message red; an empty message clears the label
    // without leaving bare colour tags in it.
    SetText(messageLabel, message.empty() ? std::string() : colour + message + "[-]");
}

void UIOptionDesktop::Update() {
    // A capture ends with the next press, which the platform takes: show what it bound. Another
    // pad or language renames the buttons.
    if ((wasCapturing_ && !InputBindings::capturing()) || ButtonPrompts::state() != shown_) Refresh();
    // Stored after the comparison, so the frame in which a capture ends still sees the old value
    // and refreshes once.
    wasCapturing_ = InputBindings::capturing();
}

// The action is also the row index, so a number outside the rows is dropped before it becomes a
// GameAction.
void UIOptionDesktop::OnClickKey(int action) {
    if (action < 0 || size_t(action) >= kRows) return;
    InputBindings::StartCapture(GameAction(action), false);
    // Set here and not left to Update: a capture that ends before the next Update would otherwise
    // go unnoticed and leave the prompt on the row.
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

void UIOptionDesktop::OnClickClose() { PopupManager::Close(gameObject()); }

void UIOptionDesktop::OnDestroy() {
    // A capture must not outlive its row: the next key would bind without anyone asking.
    InputBindings::CancelCapture();
}

void UIOptionDesktop::Store() { engine::PlayerPrefs::Save(); }

}  // namespace game
