#include "engine/platform/DesktopApp.h"

#include <chrono>
#include <thread>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#ifndef __clang_analyzer__  // the analyzer loses stb's own size checks and reports inside it
#define STB_IMAGE_WRITE_IMPLEMENTATION
#endif
#include <stb_image_write.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/ContentPaths.h"
#include "engine/platform/GLDriverPin.h"
#include "engine/platform/DesktopSettings.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/InputBindings.h"
#include "engine/platform/MixerHook.h"
#include "engine/platform/WidgetPass.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/services/AdScreen.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"

namespace engine {

DesktopApp::DesktopApp() = default;
DesktopApp::~DesktopApp() { Close(); }

bool DesktopApp::Open(const Config& config, std::string& error) {
    config_ = config;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display for a window (") + SDL_GetError() + "); use --headless";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.draw) flags |= SDL_WINDOW_OPENGL;
    if (config.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
        // A hidden window never gets the keyboard focus, yet it never lost it either: the game
        // counts it focused, and SDL is told the same, or it drops every gamepad event.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    if (config.draw && !OpenDrawing(error)) return false;

    // SDL's buttons by position on every pad (a is the bottom one), as the table binds them; the
    // prompts print each pad's own label for a position.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Gamepads are optional: without the subsystem the keyboard and mouse still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::Warning("no gamepad support ({}); keyboard and mouse only", SDL_GetError());
    std::string mapPath = config.inputMapPath;
    if (mapPath.empty() && !ContentDirectory().empty()) mapPath = ContentDirectory() + "/config/input.json";
    const std::string dataDir = Application::persistentDataPath();
    InputBindings::Load(mapPath, dataDir.empty() ? std::string() : dataDir + "/input.json");
    DesktopSettings::Load(InputBindings::map().gamepad.deadZone, InputBindings::map().gamepad.curve);
    input_ = std::make_unique<InputRouter>();
    Input::Reset();
    // A window is met with a mouse and keyboard until a finger or a gamepad says otherwise.
    Input::SetLastDevice(InputDevice::KeyboardMouse);
    if (widgets_)
        widgets_->Connect();
    else
        Input::touchSink = WidgetPass::ToolkitTouches();  // touches still reach the widgets

    if (config.sound) {
        std::string audioError;
        if (!audio_.Open(MixerHook::Source(), audioError))
            log::Warning("no sound device ({}); playing silently", audioError);
        else
            MixerHook::SetDeviceOpen(true);
    }
    UpdateSizes();
    if (DesktopSettings::fullScreen() != fullScreen_) ToggleFullScreen();
    AdScreen::SetWindowed(true);
    ScreenShare::instance().SetFrameSource(this);
    return true;
}

// The GL context, the fonts and the renderers of a window that draws.
bool DesktopApp::OpenDrawing(std::string& error) {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    PinGLDriver();
    SDL_GL_SetSwapInterval(config_.limitFrameRate ? 1 : 0);  // a hint; our limiter holds the rate anyway

    if (!font_.Load(FontAtlas::DefaultFonts(), error)) {
        Close();
        return false;
    }
    gl_ = std::make_unique<GLRenderer>();
    if (!gl_->Init(error)) {
        Close();
        return false;
    }
    widgets_ = std::make_unique<WidgetPass>(*gl_, font_);
    return true;
}

uint32_t DesktopApp::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void DesktopApp::Close() {
    if (window_) {
        AdScreen::SetWindowed(false);
        ScreenShare::instance().SetFrameSource(nullptr);
    }
    if (audio_.isOpen()) MixerHook::SetDeviceOpen(false);
    audio_.Close();
    if (widgets_) widgets_->Disconnect();
    if (window_ && !widgets_) UITouchDispatcher::CancelAll();
    widgets_.reset();
    gl_.reset();  // needs the context
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    Input::touchSink = {};
    input_.reset();  // closes the gamepads
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopApp::UpdateSizes() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    windowW_ = std::max(w, 1);
    windowH_ = std::max(h, 1);
    int rw, rh;
    bool full;
    if (Screen::TakeResolutionRequest(rw, rh, full)) {
        // The game picked a render size (its resolution levels): keep that share of the window.
        renderScale_ = std::clamp(float(rh) / float(windowH_), 0.1f, 1.0f);
        DesktopSettings::SetFullScreen(full);
    }
    if (DesktopSettings::fullScreen() != fullScreen_) ToggleFullScreen();
    Screen::width = std::max(1, int(float(windowW_) * renderScale_ + 0.5f));
    Screen::height = std::max(1, int(float(windowH_) * renderScale_ + 0.5f));
    Screen::fullScreen = fullScreen_;
    if (input_) input_->SetScreenSize(Screen::width, Screen::height);
    // Before the frame's behaviours lay widgets out or map touches, not only when drawing.
    UIRoot::SetScreenSize(Screen::width, Screen::height);
    int pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &pw, &ph);
    pointScaleX_ = float(Screen::width) / float(std::max(pw, 1));
    pointScaleY_ = float(Screen::height) / float(std::max(ph, 1));
}

void DesktopApp::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopApp::PumpEvents(Engine& engine) {
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                // Releases made while another window has the focus never reach us.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input_->ReleaseAll();
                    Input::SetFocused(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Input::SetFocused(true);
                }
                // Minimised is the desktop's "sent to the background"; losing focus only counts
                // when the game does not run in the background.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                    (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !Application::runInBackground)) {
                    if (!Application::isPaused()) Application::Pause();
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    if (Application::isPaused()) Application::Resume();
                }
                break;
            default:
                // Mouse and keys act on the render size, which the event positions are scaled to.
                if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
                    e.button.x = int(float(e.button.x) * pointScaleX_);
                    e.button.y = int(float(e.button.y) * pointScaleY_);
                } else if (e.type == SDL_MOUSEMOTION) {
                    e.motion.x = int(float(e.motion.x) * pointScaleX_);
                    e.motion.y = int(float(e.motion.y) * pointScaleY_);
                }
                input_->Handle(e);
                break;
        }
    }
    (void)engine;
    // The sticks turn the view by the last frame's length: this one's is not known yet.
    input_->Update(Time::unscaledDeltaTime);
    if (Input::GetActionDown(GameAction::FullScreen)) DesktopSettings::SetFullScreen(!fullScreen_);
    // The game asks for look mode in battle; the cursor is only captured while the window has it.
    const bool capture = Input::mouseLook() && Input::focused();
    const bool relative = SDL_GetRelativeMouseMode() == SDL_TRUE;
    if (relative != capture) SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE);
    // An ad on screen takes the back key for its close button; the game's screens wait.
    if (AdScreen* ad = AdScreen::current()) {
        if (Input::GetActionDown(GameAction::Back)) ad->Close();
    } else {
        WidgetPass::AfterInput();
    }
}

bool DesktopApp::Frame(Engine& engine) {
    if (!window_) return false;
    PumpEvents(engine);
    UpdateSizes();
    engine.Step();
    if (!gl_) return !quit_ && !Application::isQuitting() && !engine.quitRequested();

    FrameBuilder::Build(frame_);
    gl_->Draw(frame_, Screen::width, Screen::height, windowW_, windowH_);
    widgets_->Draw(Screen::width, Screen::height, windowW_, windowH_);
    gl_->DrawOverlay(Overlay::Current(), font_, Screen::width, Screen::height, windowW_, windowH_);
    Overlay::Current().Clear();
    if (captureNext_) {
        gl_->ReadWindowPixels(windowW_, windowH_, captured_);
        capturedW_ = windowW_;
        capturedH_ = windowH_;
        captureNext_ = false;
    }
    ScreenShare::instance().FrameDrawn();
    SDL_GL_SwapWindow(window_);
    audio_.Pump();

    if (config_.limitFrameRate) {
        double now = engine.clock().Now();
        double wait = limiter_.Delay(now, Application::targetFrameRate);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    return !quit_ && !Application::isQuitting() && !engine.quitRequested();
}

// Copies the last captured frame with the size it had then, so a later resize does not mismatch
// them. The pixels stay available for further calls.
bool DesktopApp::Capture(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (captured_.empty()) return false;
    rgba = captured_;
    w = capturedW_;
    h = capturedH_;
    return true;
}

bool DesktopApp::ReadFrame(std::vector<uint8_t>& rgba, int& w, int& h) {
    if (!gl_) return false;
    gl_->ReadWindowPixels(windowW_, windowH_, rgba);
    w = windowW_;
    h = windowH_;
    return true;
}

void DesktopApp::SetClipboardText(std::string_view text) {
    // The copy adds the terminating zero that a string_view does not promise. Empty text leaves
    // the clipboard as it was.
    if (!text.empty()) SDL_SetClipboardText(std::string(text).c_str());
}

bool DesktopApp::SaveScreenshot(const std::string& path, std::string& error) {
    if (captured_.empty()) {
        error = "no frame was captured (RequestCapture before the frame)";
        return false;
    }
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(append, &png, capturedW_, capturedH_, 4, captured_.data(), capturedW_ * 4)) {
        error = "the frame could not be encoded as PNG for " + path;
        return false;
    }
    return WriteFileAtomically(path, png, error);
}

}  // namespace engine
