#pragma once
#include <string>

#include <SDL2/SDL.h>

#include "engine/platform/DesktopApp.h"

namespace testing_support {

// Opens `app` as a hidden 640 x 360 window on SDL's off-screen driver (software OpenGL, no
// display needed), silent and unthrottled. False with the reason when there is no such window.
inline bool OpenHiddenWindow(engine::DesktopApp& app, engine::DesktopApp::Config& cfg, std::string& reason) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    cfg.width = 640;
    cfg.height = 360;
    cfg.hidden = true;
    cfg.sound = false;
    cfg.limitFrameRate = false;
    return app.Open(cfg, reason);
}

}  // namespace testing_support
