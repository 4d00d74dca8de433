#pragma once
#include <string>

#include "engine/platform/InputMap.h"

namespace engine {

// The live key, button and gamepad table: the player's own copy in the data folder when there is
// a good one, else the shipped file. Rebinding and resetting write only the player's copy; the
// shipped file is never written. Rebinding by pressing: after StartCapture the next key, mouse
// button or gamepad button pressed is bound to the operation instead of driving the game
// (Escape gives up).
class InputBindings {
public:
    // Reads the player's copy at `userPath` when it exists; a missing or broken one falls back to
    // the shipped file (a broken one with a message, see message()).
    static void Load(const std::string& shippedPath, const std::string& userPath);
    static InputMap& map() { return map_; }
    static const std::string& userPath() { return userPath_; }
    // What went wrong with the last load or save, for the player; empty when all went well.
    static const std::string& message() { return message_; }
    static bool usingUserCopy() { return usingUserCopy_; }

    // Binds and saves; false (with message()) when the copy could not be written.
    static bool Rebind(GameAction action, InputMap::Device device, int32_t code);
    // Back to the shipped table: the player's copy is removed.
    static bool ResetToDefaults();

    // Waits for the next press to bind to `action`; a keyboard or mouse press when !gamepad, a
    // gamepad button or trigger when gamepad.
    static void StartCapture(GameAction action, bool gamepad);
    static void CancelCapture() { capturing_ = false; }
    static bool capturing() { return capturing_; }
    static GameAction captureAction() { return captureAction_; }
    static bool capturingGamepad() { return captureGamepad_; }
    // The platform's press; true when a capture took it (the game does not see it).
    static bool Offer(InputMap::Device device, int32_t code);

    static void ResetForTest();

private:
    static bool Save();

    static inline InputMap map_ = InputMap::Defaults();
    static inline std::string shippedPath_, userPath_, message_;
    static inline bool usingUserCopy_ = false;
    static inline bool capturing_ = false, captureGamepad_ = false;
    static inline GameAction captureAction_ = GameAction::Fire;
};

}  // namespace engine
