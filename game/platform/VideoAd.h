#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/services/RewardedVideoService.h"

namespace game {

// Rewarded videos for the whole game: every requester asks through Setup. Pays VornStone or
// Gold itself, or lets the requester grant its own reward; counts finished videos per local
// calendar day in "ViewAdInfo" and refuses more than DAILY_LIMIT a day.
class VideoAd {
public:
    enum class eType { VornStone = 0, Upgrade = 1, OpenLuckyBox = 2, Gold = 3 };
    using Event = std::function<void()>;
    using ShowResult = engine::RewardedVideoService::ShowResult;

    static constexpr int DAILY_LIMIT = 25;
    static constexpr int VORNSTONE_REWARD = 120;
    static constexpr int GOLD_REWARD = 10000;

    static VideoAd& instance();

    // The current request.
    Event finishedEvent;
    Event failedEvent;
    eType type = eType::VornStone;
    const std::string zone = "rewardedVideo";

    // Requests one video: refused offline or past the daily limit (failure callback and a
    // message); VornStone and Gold videos ask first, the others show at once.
    void Setup(eType type, Event finishedEvent, Event failedEvent);
    // The service's answer for the video on screen. Only the first answer to a video counts:
    // a second one, or one for a video no longer awaited, changes nothing.
    void HandleShowResult(ShowResult result);

    // Finished videos counted for today's local date.
    static int TodayCount();
    bool awaitingResult() const { return playing_.active; }
    // Forgets the request and any video awaited (tests).
    void Reset();

private:
    VideoAd() = default;
    void ShowVideo();

    // The request whose video is on screen; a new Setup cannot redirect its reward.
    struct Playing {
        bool active = false;
        int serial = 0;
        eType type = eType::VornStone;
        Event finished, failed;
    } playing_;
    int serial_ = 0;
};

}  // namespace game
