/*
 * Takes one simulated ad from loading to loaded to on screen, timed by the engine's real time.
 * LoadAd and Show record the new state and join the frame loop through the hook. PostUpdate then
 * moves that state on, and leaves the loop when neither a load nor a showing is pending, so a
 * loaded ad waits without frame work.
 */
#include "engine/services/InterstitialService.h"

namespace engine {

InterstitialService& InterstitialService::instance() {
    static InterstitialService service;
    return service;
}

// A finished load survives a change of engine; a load or showing in progress is dropped, as its
// start time came from the old engine's clock.
void InterstitialService::DropIfStale() {
    if (!hook_.stale()) return;
    screen_.Stop();
    closed_ = nullptr;
    loading_ = false;
    hook_.Detach();
}

void InterstitialService::Create(std::string adUnitId) {
    Destroy();
    adUnitId_ = std::move(adUnitId);
    exists_ = true;
}

void InterstitialService::LoadAd() {
    DropIfStale();
    if (!exists_ || loaded_ || loading_ || !hook_.Attach()) return;
    loading_ = true;
    loadStart_ = Engine::Current()->realTime();
}

bool InterstitialService::IsLoaded() {
    DropIfStale();
    return exists_ && loaded_;
}

bool InterstitialService::Show(std::function<void()> closed) {
    if (!IsLoaded() || !hook_.Attach()) return false;
    if (!screen_.Start("Advertisement", Engine::Current()->realTime(), length)) return false;
    loaded_ = false;  // shown once
    ++shown_;
    closed_ = std::move(closed);
    return true;
}

void InterstitialService::Destroy() {
    screen_.Stop();
    closed_ = nullptr;
    exists_ = loading_ = loaded_ = false;
    adUnitId_.clear();
    hook_.Detach();
}

void InterstitialService::PostUpdate() {
    const double now = Engine::Current()->realTime();
    if (loading_ && now - loadStart_ + 1e-6 >= loadSeconds) {
        loading_ = false;
        loaded_ = fill;
    }
    if (screen_.showing() && screen_.Poll(now) != AdScreen::State::Playing) {
        screen_.Stop();
        // Moved out first: a Show inside the callback stores a new closed_, which clearing
        // afterwards would wipe.
        std::function<void()> cb = std::move(closed_);
        closed_ = nullptr;
        if (cb) cb();  // last: it may destroy, create or show again
    }
    if (!loading_ && !screen_.showing()) hook_.Detach();
}

void InterstitialService::Reset() {
    Destroy();
    shown_ = 0;
    loadSeconds = 1.0;
    length = 5.0;
    fill = true;
}

}  // namespace engine
