#include "engine/services/AdScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/ui/UITouchDispatcher.h"

namespace engine {

namespace {
bool Inside(const glm::vec4& r, glm::vec2 p) { return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w; }
}  // namespace

AdScreen* AdScreen::current() {
    if (!current_) return nullptr;
    Engine* e = Engine::Current();
    return e && e->serial() == current_->engine_ ? current_ : nullptr;
}

bool AdScreen::Start(std::string_view title, double now, double length) {
    if (current()) return false;
    if (current_) current_->Stop();
    current_ = this;
    Engine* e = Engine::Current();
    engine_ = e ? e->serial() : 0;
    title_ = title;
    start_ = now;
    length_ = std::max(0.0, length);
    elapsed_ = 0;
    closed_ = false;
    if (windowed_) TakeInput();
    return true;
}

void AdScreen::Stop() {
    if (current_ != this) return;
    if (tookInput_) GiveBackInput();
    current_ = nullptr;
}

AdScreen::State AdScreen::Poll(double now) {
    if (closed_) return State::Closed;
    elapsed_ = std::clamp(now - start_, 0.0, length_);
    // The same tolerance as the frame loop's fixed steps: frames of 1/60 s add up a hair short.
    return now - start_ + 1e-6 >= length_ ? State::Ended : State::Playing;
}

// The ad owns the screen: what the game held is let go (no click lands under the ad), and the
// mouse leaves look mode so the close button can be reached.
void AdScreen::TakeInput() {
    UITouchDispatcher::CancelAll();
    savedSink_ = Input::touchSink;
    Input::touchSink = {&TouchDown, &TouchMove, &TouchUp};
    savedMouseLook_ = Input::mouseLook();
    Input::SetMouseLook(false);
    tookInput_ = true;
}

void AdScreen::GiveBackInput() {
    tookInput_ = false;
    // The platform may have reconnected or dropped its sink meanwhile (the window closed).
    if (Input::touchSink.down == &TouchDown) Input::touchSink = savedSink_;
    if (savedMouseLook_ && !Input::mouseLook()) Input::SetMouseLook(true);
}

// Every touch while an ad shows is the ad's; a press on the close button closes it. Releases of
// touches begun under the ad reach the game later as releases of unknown fingers, which it ignores.
void AdScreen::TouchDown(int, glm::vec2 p) {
    if (current_ && Inside(LayoutFor(Screen::width, Screen::height).close, p)) current_->closed_ = true;
}
void AdScreen::TouchMove(int, glm::vec2) {}
void AdScreen::TouchUp(int, glm::vec2) {}

AdScreen::Layout AdScreen::LayoutFor(int w, int h) {
    const float fw = float(w), fh = float(h);
    const float side = std::max(40.0f, fh * 0.09f);
    const float margin = side * 0.4f;
    Layout l;
    l.close = {fw - side - margin, fh - side - margin, side, side};
    l.closeLabel = {l.close.x + side * 0.3f, l.close.y + side * 0.28f};
    l.titleSize = std::max(20.0f, fh * 0.06f);
    l.textSize = std::max(14.0f, fh * 0.035f);
    l.bar = {fw * 0.1f, fh * 0.42f, fw * 0.8f, std::max(6.0f, fh * 0.02f)};
    l.title = {l.bar.x, fh * 0.55f};
    l.countdown = {l.bar.x, l.bar.y - l.textSize * 1.6f};
    return l;
}

void AdScreen::DrawCurrent(Overlay& o, int w, int h) {
    const AdScreen* ad = current();
    if (!ad) return;
    const Layout l = LayoutFor(w, h);
    o.AddRect({0, 0, float(w), float(h)}, {0.02f, 0.02f, 0.03f, 0.94f});
    o.AddText(ad->title_, l.title, l.titleSize, glm::vec4(1.0f));
    o.AddRect(l.bar, {0.25f, 0.25f, 0.28f, 1.0f});
    const float done = ad->length_ > 0 ? float(ad->elapsed_ / ad->length_) : 1.0f;
    o.AddRect({l.bar.x, l.bar.y, l.bar.z * done, l.bar.w}, {0.49f, 0.78f, 0.82f, 1.0f});
    char text[32];
    const int left = int(std::ceil(std::max(0.0, ad->length_ - ad->elapsed_)));
    auto r = fmt::format_to_n(text, sizeof text, "{} s", left);
    o.AddText(std::string_view(text, std::min(r.size, sizeof text)), l.countdown, l.textSize, {0.8f, 0.8f, 0.85f, 1.0f});
    o.AddRect(l.close, {0.3f, 0.3f, 0.34f, 1.0f});
    o.AddText("X", l.closeLabel, l.close.w * 0.6f, glm::vec4(1.0f));
}

}  // namespace engine
