#include "engine/services/AdScreen.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/UITouchDispatcher.h"

namespace engine {

namespace {
bool Inside(const glm::vec4& r, glm::vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}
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
    l.close = {fw - 2 * side - margin, fh - side - margin, 2 * side, side};  // the skip button is 2:1
    l.titleSize = std::max(20.0f, fh * 0.06f);
    l.textSize = std::max(14.0f, fh * 0.035f);
    l.card = {fw * 0.1f, fh * 0.2f, fw * 0.8f, fh * 0.6f};
    const float pad = std::max(12.0f, l.card.w * 0.06f);
    l.badge = {l.card.x + pad, l.card.y + l.card.w - pad - side, 2 * side, side};
    l.title = {l.badge.x + l.badge.z + pad * 0.5f, l.badge.y, l.card.z - l.badge.z - 2.5f * pad, side};
    const float play = l.card.w * 0.38f;
    l.play = {l.card.x + (l.card.z - play) * 0.5f, l.card.y + l.card.w * 0.36f, play, play};
    const float ring = std::max(32.0f, l.card.w * 0.2f);
    l.ring = {l.card.x + l.card.z - pad - ring, l.card.y + pad * 0.6f, ring, ring};
    l.bar = {l.card.x + pad, l.ring.y + (ring - std::max(6.0f, fh * 0.02f)) * 0.5f, l.ring.x - l.card.x - 2 * pad,
             std::max(6.0f, fh * 0.02f)};
    return l;
}

void AdScreen::AddToDrawList(UIDrawList& list, int w, int h) {
    AdScreen* ad = current();
    if (!ad) return;
    const Layout l = LayoutFor(w, h);
    auto sprite = [&](std::string_view name, const glm::vec4& r, glm::vec4 color = glm::vec4(1.0f)) {
        UIDrawQuad q;
        q.atlas = "Common";
        q.sprite = name;
        q.rect = {r.x, r.y, r.z, r.w};
        q.color = color;
        list.Add(q);
        return &list.quads.back();
    };
    auto text = [&](UITextSpan& span, const glm::vec4& r, float size, UIAlignment align) {
        UIDrawText t;
        t.spans = std::span<const UITextSpan>(&span, 1);
        t.fontSize = size;
        // Centred on the box's height: the block starts at its top.
        t.rect = {r.x, r.y + (r.w + size) * 0.5f - size * 1.1f, r.z, size * 1.3f};
        t.alignment = align;
        list.Add(t);
    };
    const float done = ad->length_ > 0 ? float(ad->elapsed_ / ad->length_) : 1.0f;
    sprite("popup_dim", {0, 0, float(w), float(h)}, {0.02f, 0.02f, 0.03f, 0.94f});
    sprite("ad_frame", l.card)->sliced = true;
    sprite("ad_badge", l.badge);
    ad->titleSpan_.text = ad->title_;
    text(ad->titleSpan_, l.title, l.titleSize, UIAlignment::Left);
    sprite("ad_play", l.play);
    sprite("popup_dim", l.bar, {0.25f, 0.25f, 0.28f, 1.0f});
    UIDrawQuad* fill = sprite("popup_dim", l.bar, {0.96f, 0.72f, 0.18f, 1.0f});
    fill->fill = UIFillType::Horizontal;
    fill->fillAmount = done;
    sprite("ad_countdown", l.ring, {0.25f, 0.25f, 0.28f, 1.0f});
    UIDrawQuad* ring = sprite("ad_countdown", l.ring);
    ring->fill = UIFillType::Radial360;
    ring->fillAmount = 1.0f - done;  // what is left of the wait
    const int left = int(std::ceil(std::max(0.0, ad->length_ - ad->elapsed_)));
    auto r = fmt::format_to_n(ad->secondsLeft_, sizeof ad->secondsLeft_ - 1, "{}", left);
    ad->secondsSpan_.text = std::string_view(ad->secondsLeft_, std::min(r.size, sizeof ad->secondsLeft_ - 1));
    text(ad->secondsSpan_, l.ring, l.textSize * 1.2f, UIAlignment::Center);
    sprite("ad_skip", l.close);
}

}  // namespace engine
