#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Sharing a screenshot on the desktop, which has no share dialog: the next frame drawn is
// written as an RGB PNG, "capture.png", to the pictures folder (replacing the last one), the
// text goes to the clipboard, and the folder is opened for the player to share the file from.
class ScreenShare {
public:
    // What the platform gives: the frame it has just drawn.
    class FrameSource {
    public:
        virtual ~FrameSource() = default;
        // RGBA rows from the top; false when no frame can be read.
        virtual bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
        virtual void SetClipboardText(std::string_view) {}
    };

    static ScreenShare& instance();

    // The window registers itself; none (headless) means nothing can be captured.
    void SetFrameSource(FrameSource* source);
    // Shares the next frame drawn with `text`. Ignored, returning false, while a share is being
    // prepared or when there are no frames to capture.
    // `alsoWriteTo`, when given, receives the same PNG (the game keeps its own copy).
    bool ShareScreenshot(std::string_view text, std::string_view alsoWriteTo = {});
    bool isProcessing() const { return processing_; }
    // The platform calls this once a frame is drawn, before presenting it.
    void FrameDrawn();

    // How the folder is opened (default: the desktop's file manager). Tests replace it.
    std::function<bool(const std::string& folder)> openFolder;

    // $XDG_PICTURES_DIR/Torvane when absolute, else the pictures folder of the user's
    // user-dirs.dirs, else ~/Pictures/Torvane.
    static std::string PicturesFolder();
    // The file the last share wrote ("" when none).
    const std::string& lastFile() const { return lastFile_; }

    void Reset();  // forgets the pending share, the last file and the opener (tests)

private:
    ScreenShare();
    bool Write(const std::vector<uint8_t>& rgba, int w, int h);

    FrameSource* source_ = nullptr;
    bool processing_ = false;
    std::string text_, lastFile_, alsoWriteTo_;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine
