#pragma once
#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

// The game operations the desktop keyboard and mouse drive (touch screens reach the same
// operations through the on-screen controls).
enum class GameAction {
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    Fire,
    Zoom,
    Reload,
    Jump,
    ToggleWeapon,
    Kick,
    Rocket,
    Stimpack,
    Back,
    FullScreen,
    Count
};

// Keys read as they are, whatever the operations table says (debug shortcuts, function keys).
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    Escape,
    Return,
    Space,
    Tab,
    Backspace,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Count
};

// The kind of device a person used last: tips and prompts name its keys, buttons or sticks.
enum class InputDevice { Touch, KeyboardMouse, Gamepad };

// Where touches go (the widget toolkit's dispatcher). Positions are screen pixels from the
// bottom-left; the mouse outside look mode is a touch too.
struct TouchSink {
    void (*down)(int fingerId, glm::vec2 position) = nullptr;
    void (*move)(int fingerId, glm::vec2 position) = nullptr;
    void (*up)(int fingerId, glm::vec2 position) = nullptr;
    // The mouse wheel outside look mode: notches turned (positive away from the player) and
    // where the pointer is.
    void (*scroll)(glm::vec2 position, float notches) = nullptr;
};

namespace detail {
struct ActionState {
    bool held = false, down = false, up = false;
    int sources = 0;  // bindings holding it (two keys may drive one action)
};
}  // namespace detail

// Input state of the current frame, written by the platform before the frame runs.
class Input {
public:
    static bool GetAction(GameAction a) { return state_[size_t(a)].held; }
    static bool GetActionDown(GameAction a) { return state_[size_t(a)].down; }
    static bool GetActionUp(GameAction a) { return state_[size_t(a)].up; }
    // Keyboard and left-stick movement: x right, y forward, each -1..1 (diagonals normalised).
    static glm::vec2 moveAxis();
    // View turning this frame in drag pixels (x right, y up): the mouse in look mode times its
    // sensitivity, and the right stick.
    static glm::vec2 lookDelta() { return look_; }
    static glm::vec2 mousePosition() { return mouse_; }
    // Mouse buttons (1 left, 2 middle, 3 right) whatever the mode, for tools and the demo.
    static bool GetMouseButton(int button) { return button >= 1 && button <= 3 && buttons_[size_t(button)].held; }
    static bool GetMouseButtonDown(int button) { return button >= 1 && button <= 3 && buttons_[size_t(button)].down; }
    static bool GetMouseButtonUp(int button) { return button >= 1 && button <= 3 && buttons_[size_t(button)].up; }
    // Raw keys: held, pressed this frame, released this frame.
    static bool GetKey(Key k) { return k < Key::Count && keys_[size_t(k)].held; }
    static bool GetKeyDown(Key k) { return k < Key::Count && keys_[size_t(k)].down; }
    static bool GetKeyUp(Key k) { return k < Key::Count && keys_[size_t(k)].up; }

    // Look mode: the cursor is hidden and captured, movement turns the view and the buttons fire
    // and zoom. Outside it the mouse is a touch. The game turns it on in battle.
    static void SetMouseLook(bool on) { mouseLook_ = on; }
    static bool mouseLook() { return mouseLook_; }

    // The window has the keyboard and mouse (the platform clears it when another window takes them).
    static bool focused() { return focused_; }
    static void SetFocused(bool f) { focused_ = f; }

    static InputDevice lastDevice() { return lastDevice_; }
    static void SetLastDevice(InputDevice d) { lastDevice_ = d; }

    static std::string_view ActionName(GameAction a);
    static std::optional<GameAction> ActionFromName(std::string_view name);

    // Platform side.
    static void BeginFrame();  // clears this frame's presses, releases and look movement
    static void SetAction(GameAction a, bool held);
    // One binding pressed or released; the action is held while any of its bindings is.
    static void Press(GameAction a, bool pressed);
    // Pressed and released within this frame (a mouse-wheel notch).
    static void Tap(GameAction a);
    static void AddLook(glm::vec2 delta) { look_ += delta; }
    // The left stick after its dead zone and curve (x right, y forward).
    static void SetMoveStick(glm::vec2 v) { moveStick_ = v; }
    static void SetMousePosition(glm::vec2 p) { mouse_ = p; }
    static void SetMouseButton(int button, bool held);
    static void SetKey(Key k, bool held);
    static void ReleaseKeys();     // the window lost focus: the releases go elsewhere
    static void ReleaseActions();  // every game operation let go, whatever holds it
    static void Reset();
    static inline TouchSink touchSink;

private:
    static inline std::array<detail::ActionState, size_t(GameAction::Count)> state_{};
    static inline std::array<detail::ActionState, 4> buttons_{};
    static inline std::array<detail::ActionState, size_t(Key::Count)> keys_{};
    static inline glm::vec2 look_{0.0f};
    static inline glm::vec2 mouse_{0.0f};
    static inline glm::vec2 moveStick_{0.0f};
    static inline bool mouseLook_ = false;
    static inline bool focused_ = true;
    static inline InputDevice lastDevice_ = InputDevice::Touch;
};

}  // namespace engine
