#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Input.h"

namespace engine {

class Overlay;

// A full-screen advertisement on screen: a countdown on real time and, in a window, a dark panel
// over the whole frame with a title, a progress bar and a close button. While it shows, touches
// go to it and not to the game. One ad covers the screen at a time, whichever service shows it.
// It pauses nothing: whether the game stops meanwhile is the game's choice.
class AdScreen {
public:
    enum class State { Playing, Ended, Closed };

    AdScreen() = default;
    ~AdScreen() { Stop(); }
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    // The platform draws ads and hands them touches (a window). Headless ads only count down.
    static void SetWindowed(bool windowed) { windowed_ = windowed; }
    static bool windowed() { return windowed_; }
    // The ad covering the screen, or none; one left over from an engine that is gone covers nothing.
    static AdScreen* current();

    // Covers the screen from `now` for `length` seconds; false while another ad covers it.
    bool Start(std::string_view title, double now, double length);
    void Stop();
    bool showing() const { return current_ == this; }
    // Ended once its length has passed, Closed once the close button was pressed, whichever
    // came first; Playing before either.
    State Poll(double now);
    void Close() { closed_ = true; }  // as the close button does

    // Where the parts sit on a screen of w x h pixels (origin bottom left).
    struct Layout {
        glm::vec4 bar, close;  // x, y, width, height
        glm::vec2 title, countdown, closeLabel;
        float titleSize, textSize;
    };
    static Layout LayoutFor(int w, int h);
    // Adds the ad on screen, if any, to `overlay` over what it holds.
    static void DrawCurrent(Overlay& overlay, int w, int h);

private:
    static void TouchDown(int finger, glm::vec2 p);
    static void TouchMove(int finger, glm::vec2 p);
    static void TouchUp(int finger, glm::vec2 p);
    void TakeInput();
    void GiveBackInput();

    static inline bool windowed_ = false;
    static inline AdScreen* current_ = nullptr;
    std::string title_;
    double start_ = 0, length_ = 0, elapsed_ = 0;
    bool closed_ = false;
    uint64_t engine_ = 0;  // the engine it started under
    TouchSink savedSink_;
    bool savedMouseLook_ = false;
    bool tookInput_ = false;
};

}  // namespace engine
