/*
 * Keeps one input table in static state and moves it between memory and two files. Load stores
 * both paths, which Save and ResetToDefaults use later, so it has to run before a rebind can be
 * written. StartCapture arms a capture, and Offer then takes presses until one fits and goes
 * through Rebind to Save, or Escape ends it.
 */
#include "engine/platform/InputBindings.h"

#include <filesystem>
#include <system_error>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

void InputBindings::Load(const std::string& shippedPath, const std::string& userPath) {
    shippedPath_ = shippedPath;
    userPath_ = userPath;
    message_.clear();
    usingUserCopy_ = false;
    capturing_ = false;
    std::error_code ec;
    if (!userPath.empty() && std::filesystem::exists(userPath, ec)) {
        std::string error;
        if (InputMap::TryLoad(userPath, map_, error)) {
            usingUserCopy_ = true;
            message_ = map_.gamepadError;
            return;
        }
        message_ = "your key bindings (" + userPath + ") could not be read: " + error + "; using the shipped ones";
        log::Error("{}", message_);
    }
    map_ = shippedPath.empty() ? InputMap::Defaults() : InputMap::Load(shippedPath);
    // Filled only when still empty, so the report about a broken user copy is not lost to a lesser
    // one from the shipped file.
    if (message_.empty()) message_ = map_.gamepadError;
}

bool InputBindings::Save() {
    if (userPath_.empty()) {
        message_ = "no data folder for your key bindings";
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(userPath_, map_.ToJson(), error)) {
        message_ = "your key bindings were not saved: " + error;
        log::Error("{}", message_);
        return false;
    }
    usingUserCopy_ = true;
    message_.clear();
    return true;
}

bool InputBindings::Rebind(GameAction action, InputMap::Device device, int32_t code) {
    // The live table changes first and stays changed even when the save fails; false speaks only
    // of the file.
    map_.Rebind(action, device, code);
    return Save();
}

bool InputBindings::ResetToDefaults() {
    capturing_ = false;
    message_.clear();
    std::error_code ec;
    // Removing a file that does not exist sets no error, so a reset without a user copy succeeds.
    if (!userPath_.empty()) std::filesystem::remove(userPath_, ec);
    if (ec) {
        message_ = "your key bindings (" + userPath_ + ") could not be removed: " + ec.message();
        log::Error("{}", message_);
    }
    usingUserCopy_ = false;
    map_ = shippedPath_.empty() ? InputMap::Defaults() : InputMap::Load(shippedPath_);
    return !ec;
}

void InputBindings::StartCapture(GameAction action, bool gamepad) {
    capturing_ = true;
    captureGamepad_ = gamepad;
    captureAction_ = action;
}

bool InputBindings::Offer(InputMap::Device device, int32_t code) {
    if (!capturing_) return false;
    // Tested before the kind of device, so Escape also ends a gamepad capture.
    if (device == InputMap::Device::Key && code == SDLK_ESCAPE) {
        capturing_ = false;
        return true;
    }
    if (InputMap::IsGamepad(device) != captureGamepad_) return true;  // swallowed, still waiting
    capturing_ = false;
    Rebind(captureAction_, device, code);
    return true;
}

void InputBindings::ResetForTest() {
    map_ = InputMap::Defaults();
    shippedPath_.clear();
    userPath_.clear();
    message_.clear();
    usingUserCopy_ = capturing_ = false;
}

}  // namespace engine
