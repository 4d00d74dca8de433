#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioOutput.h"
#include "engine/platform/FontAtlas.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/InputRouter.h"
#include "engine/render/RenderFrame.h"
#include "engine/services/ScreenShare.h"

struct SDL_Window;

namespace engine {

class Engine;
class GLRenderer;
class WidgetPass;

// The desktop platform: an SDL window with an OpenGL 3.3 core context, sound output, input, and
// the frame: events, one engine step, the world and weapon-view passes, the widget pass, present.
// It draws the advertisement stand-ins over everything and gives shares their frame.
class DesktopApp : private ScreenShare::FrameSource {
public:
    struct Config {
        int width = 1280;
        int height = 720;
        bool hidden = false;  // no visible window (screenshots, tests)
        bool sound = true;
        bool limitFrameRate = true;  // our own limiter at Application::targetFrameRate
        bool draw = true;            // false: a window for input alone, nothing drawn (bot runs)
        std::string title = "Torvane";
        std::string inputMapPath;  // "" = the content folder's config/input.json
    };

    DesktopApp();
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window and everything on it; false with the reason (no display, no GL 3.3, fonts
    // missing) in `error`. Without sound the game still runs, with a warning.
    bool Open(const Config& config, std::string& error);
    void Close();

    // One frame. Returns false once the player closed the window (or the game quit).
    bool Frame(Engine& engine);

    // Keeps the pixels of the next frame drawn (reading them back costs a few milliseconds).
    void RequestCapture() { captureNext_ = true; }
    // The captured frame's pixels (window size, RGBA rows from the top) and as a PNG.
    bool Capture(std::vector<uint8_t>& rgba, int& w, int& h);
    bool SaveScreenshot(const std::string& path, std::string& error);

    void ToggleFullScreen();
    int windowWidth() const { return windowW_; }
    int windowHeight() const { return windowH_; }
    const RenderFrame& lastFrame() const { return frame_; }
    FontAtlas& font() { return font_; }
    const InputRouter& input() const { return *input_; }
    // The window's SDL id, for events made for it.
    uint32_t windowId() const;

private:
    bool ReadFrame(std::vector<uint8_t>& rgba, int& w, int& h) override;
    void SetClipboardText(std::string_view text) override;
    bool OpenDrawing(std::string& error);
    void PumpEvents(Engine& engine);
    void UpdateSizes();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GLRenderer> gl_;
    std::unique_ptr<WidgetPass> widgets_;
    std::unique_ptr<InputRouter> input_;
    FontAtlas font_;
    AudioOutput audio_;
    FrameLimiter limiter_;
    RenderFrame frame_;
    Config config_;
    int windowW_ = 0, windowH_ = 0;
    float renderScale_ = 1.0f;  // render size over window size (resolution levels)
    bool fullScreen_ = false;
    bool quit_ = false;
    bool captureNext_ = false;
    float pointScaleX_ = 1.0f, pointScaleY_ = 1.0f;  // window points to render pixels
    std::vector<uint8_t> captured_;
    int capturedW_ = 0, capturedH_ = 0;
};

}  // namespace engine
