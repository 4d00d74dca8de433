/*
 * Passes screenshot requests to the engine's share service, one at a time.
 */
#include "game/platform/ShareImageCanvas.h"

#include "engine/core/Application.h"
#include "engine/services/ScreenShare.h"

namespace game {

bool ShareImageCanvas::isProcessing() { return engine::ScreenShare::instance().isProcessing(); }

bool ShareImageCanvas::ShareScreenshot(std::string_view text) {
    // All captures use one path, so a second request must wait for the first.
    if (isProcessing()) return false;
    return engine::ScreenShare::instance().ShareScreenshot(text, CapturePath());
}

std::string ShareImageCanvas::CapturePath() { return engine::Application::persistentDataPath() + "/capture.png"; }

}  // namespace game
