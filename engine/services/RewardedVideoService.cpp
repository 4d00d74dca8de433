#include "engine/services/RewardedVideoService.h"

#include "engine/core/Log.h"

namespace engine {

RewardedVideoService::RewardedVideoService() { refused_.reserve(4); }

RewardedVideoService& RewardedVideoService::instance() {
    static RewardedVideoService service;
    return service;
}

// Requests made under an engine that has since gone would call into a world that no longer exists.
void RewardedVideoService::DropIfStale() {
    if (!hook_.stale()) return;
    screen_.Stop();
    playing_ = nullptr;
    refused_.clear();
    hook_.Detach();
}

bool RewardedVideoService::IsReady(std::string_view placement) {
    DropIfStale();
    return ready && !placement.empty() && !AdScreen::current();
}

bool RewardedVideoService::Show(std::string_view placement, ResultCallback callback) {
    DropIfStale();
    if (!hook_.Attach()) {
        log::Error("rewarded video for \"{}\" asked for with no engine running; nothing will answer", placement);
        return false;
    }
    Engine& e = *Engine::Current();
    if (!IsReady(placement) || !screen_.Start("Rewarded video", e.realTime(), length)) {
        refused_.push_back(std::move(callback));
        return true;
    }
    playing_ = std::move(callback);
    return true;
}

// Callbacks run last and from local copies: one may destroy its requester, ask for another video
// or reset the service without pulling the state from under this loop.
void RewardedVideoService::PostUpdate() {
    const double now = Engine::Current()->realTime();
    if (!refused_.empty()) {
        std::vector<ResultCallback> batch;
        batch.swap(refused_);
        refused_.reserve(4);
        for (auto& cb : batch)
            if (cb) cb(ShowResult::Failed);
    }
    if (screen_.showing()) {
        const AdScreen::State state = screen_.Poll(now);
        if (state != AdScreen::State::Playing) {
            screen_.Stop();
            ResultCallback cb = std::move(playing_);
            playing_ = nullptr;
            const ShowResult r =
                state == AdScreen::State::Closed ? ShowResult::Skipped : forcedResult.value_or(ShowResult::Finished);
            if (cb) cb(r);
        }
    }
    if (!screen_.showing() && refused_.empty()) hook_.Detach();
}

void RewardedVideoService::Reset() {
    screen_.Stop();
    playing_ = nullptr;
    refused_.clear();
    hook_.Detach();
    length = 15.0;
    ready = true;
    forcedResult.reset();
}

}  // namespace engine
