#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Input.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

// A full-screen advertisement on screen: a countdown on real time and, in a window, the ad's
// card over a dark screen (the common atlas's "ad_" sprites): its tag and title, a play sign, a
// progress bar, a countdown ring with the seconds left and a skip button. While it shows, touches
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

    // Where the parts sit on a screen of w x h pixels (origin bottom left): x, y, width, height.
    struct Layout {
        glm::vec4 card, badge, title, play, bar, ring, close;
        float titleSize, textSize;
    };
    static Layout LayoutFor(int w, int h);
    // Adds the ad on screen, if any, to the end of a widget draw list: it covers every widget.
    // The list's texts point into the ad, valid until its next call.
    static void AddToDrawList(UIDrawList& list, int w, int h);

private:
    static void TouchDown(int finger, glm::vec2 p);
    static void TouchMove(int finger, glm::vec2 p);
    static void TouchUp(int finger, glm::vec2 p);
    void TakeInput();
    void GiveBackInput();

    static inline bool windowed_ = false;
    static inline AdScreen* current_ = nullptr;
    std::string title_;
    char secondsLeft_[12] = {};
    UITextSpan titleSpan_, secondsSpan_;
    double start_ = 0, length_ = 0, elapsed_ = 0;
    bool closed_ = false;
    uint64_t engine_ = 0;  // the engine it started under
    TouchSink savedSink_;
    bool savedMouseLook_ = false;
    bool tookInput_ = false;
};

}  // namespace engine
