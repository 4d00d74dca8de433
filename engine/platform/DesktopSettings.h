#pragma once
#include <string_view>

namespace engine {

// The desktop's own options, kept in the preference store: mouse sensitivity and invert, the
// gamepad's dead zone and response curve, full screen. A stored value out of range is clamped
// when read; a setter refuses one (false, nothing changes).
class DesktopSettings {
public:
    static constexpr std::string_view kMouseSensitivity = "MouseSensitivity";  // float, 1
    static constexpr std::string_view kMouseInvert = "MouseInvert";            // int, 0
    static constexpr std::string_view kGamepadDeadZone = "GamepadDeadZone";    // float, table's
    static constexpr std::string_view kGamepadCurve = "GamepadCurve";          // float, table's
    static constexpr std::string_view kFullScreen = "FullScreen";              // int, 0
    static constexpr float kMinSensitivity = 0.1f, kMaxSensitivity = 5.0f;

    // Reads the store; the dead zone and curve default to the input table's.
    static void Load(float defaultDeadZone, float defaultCurve);

    static float mouseSensitivity() { return mouseSensitivity_; }
    static bool mouseInvert() { return mouseInvert_; }
    static float gamepadDeadZone() { return deadZone_; }
    static float gamepadCurve() { return curve_; }
    static bool fullScreen() { return fullScreen_; }

    static bool SetMouseSensitivity(float v);
    static void SetMouseInvert(bool v);
    static bool SetGamepadDeadZone(float v);
    static bool SetGamepadCurve(float v);
    static void SetFullScreen(bool v);

    // A stick value -1..1 on one axis pair after the dead zone and the curve (radial, so a
    // diagonal keeps its direction).
    static void Shape(float& x, float& y);

private:
    static inline float mouseSensitivity_ = 1.0f;
    static inline bool mouseInvert_ = false;
    static inline float deadZone_ = 0.2f;
    static inline float curve_ = 2.0f;
    static inline bool fullScreen_ = false;
};

}  // namespace engine
