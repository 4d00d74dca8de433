#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/AdScreen.h"
#include "engine/services/EngineHook.h"

namespace engine {

// The rewarded-video service. This build has no advertisement network: a "video" is a
// countdown of `length` seconds of real (unscaled) time, shown in a window as a full-screen
// panel with a close button. Results arrive from the engine's frame loop, never inside Show,
// and each request gets exactly one. Whether the player is online, and how many videos a day
// are allowed, is the game's business.
class RewardedVideoService : private EngineSystem {
public:
    enum class ShowResult { Failed, Skipped, Finished };
    using ResultCallback = std::function<void(ShowResult)>;

    static RewardedVideoService& instance();

    // A video can be shown for the placement now (not while any ad covers the screen).
    bool IsReady(std::string_view placement);
    // Shows a video; `callback` gets Finished after its length, Skipped when the player closed
    // it early, Failed when no video was ready. False (and no callback) without a running engine.
    bool Show(std::string_view placement, ResultCallback callback);
    bool isShowing() const { return screen_.showing(); }

    // Settings (a configuration, tests, bots).
    double length = 15.0;                    // seconds of real time
    bool ready = true;                       // whether the network has a video to offer
    std::optional<ShowResult> forcedResult;  // the answer at the end of a video, instead of Finished

    // Forgets every request and setting (tests).
    void Reset();

private:
    RewardedVideoService();
    void PostUpdate() override;
    void DropIfStale();

    EngineHook hook_{this};
    AdScreen screen_;
    ResultCallback playing_;
    // Requests refused by Show, answered Failed at the next frame.
    std::vector<ResultCallback> refused_;
};

}  // namespace engine
