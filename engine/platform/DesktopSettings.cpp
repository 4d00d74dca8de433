/*
 * Mirrors the preference store in static fields: Load fills them, each setter writes field and
 * store together, and Shape applies the current dead zone and curve to a raw stick.
 */
#include "engine/platform/DesktopSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/io/PlayerPrefs.h"
#include "engine/platform/InputMap.h"

namespace engine {

namespace {
// A NaN would pass through std::clamp, so non-finite values give the fallback instead. A stored
// sensitivity of 9 becomes 5.
float StoredFloat(std::string_view key, float fallback, float lo, float hi) {
    const float v = PlayerPrefs::GetFloat(key, fallback);
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}
bool In(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }
}  // namespace

void DesktopSettings::Load(float defaultDeadZone, float defaultCurve) {
    mouseSensitivity_ = StoredFloat(kMouseSensitivity, 1.0f, kMinSensitivity, kMaxSensitivity);
    mouseInvert_ = PlayerPrefs::GetInt(kMouseInvert, 0) != 0;
    deadZone_ = StoredFloat(kGamepadDeadZone, defaultDeadZone, 0.0f, InputMap::kMaxDeadZone);
    curve_ = StoredFloat(kGamepadCurve, defaultCurve, InputMap::kMinCurve, InputMap::kMaxCurve);
    fullScreen_ = PlayerPrefs::GetInt(kFullScreen, 0) != 0;
}

bool DesktopSettings::SetMouseSensitivity(float v) {
    if (!In(v, kMinSensitivity, kMaxSensitivity)) return false;
    mouseSensitivity_ = v;
    PlayerPrefs::SetFloat(kMouseSensitivity, v);
    return true;
}

void DesktopSettings::SetMouseInvert(bool v) {
    mouseInvert_ = v;
    PlayerPrefs::SetInt(kMouseInvert, v ? 1 : 0);
}

bool DesktopSettings::SetGamepadDeadZone(float v) {
    if (!In(v, 0.0f, InputMap::kMaxDeadZone)) return false;
    deadZone_ = v;
    PlayerPrefs::SetFloat(kGamepadDeadZone, v);
    return true;
}

bool DesktopSettings::SetGamepadCurve(float v) {
    if (!In(v, InputMap::kMinCurve, InputMap::kMaxCurve)) return false;
    curve_ = v;
    PlayerPrefs::SetFloat(kGamepadCurve, v);
    return true;
}

void DesktopSettings::SetFullScreen(bool v) {
    fullScreen_ = v;
    PlayerPrefs::SetInt(kFullScreen, v ? 1 : 0);
}

void DesktopSettings::Shape(float& x, float& y) {
    const float len = std::sqrt(x * x + y * y);
    if (len <= deadZone_ || len <= 0.0f) {
        x = y = 0.0f;
        return;
    }
    // Rescales so that output starts at 0 at the edge of the dead zone. With dead zone 0.2 and
    // curve 2, (0.6, 0) gives t = 0.5 and becomes (0.25, 0). A corner such as (1, 1) is longer
    // than 1, so t stops at 1 and the result is about (0.71, 0.71).
    const float t = std::min((len - deadZone_) / (1.0f - deadZone_), 1.0f);
    const float k = std::pow(t, curve_) / len;
    x *= k;
    y *= k;
}

}  // namespace engine
