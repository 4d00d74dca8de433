#pragma once
#include <string>
#include <string_view>

namespace game {

// Shares a screenshot of the next frame with a text. The picture is also kept as
// "capture.png" in the data folder, replacing the last one.
class ShareImageCanvas {
public:
    // Whether a share is being prepared (until the next frame is drawn).
    static bool isProcessing();
    // Ignored while a share is being prepared; false when nothing was started.
    static bool ShareScreenshot(std::string_view text);
    static std::string CapturePath();
};

}  // namespace game
