#pragma once
#include <functional>

namespace game {

// The rewarded-video service, as far as the stage end uses it. This build has no video
// service: every request fails at once, so callers take their failure path.
class VideoAd {
public:
    enum class eType { VornStone, Upgrade, OpenLuckyBox, Gold };

    static VideoAd& instance();

    void Setup(eType type, std::function<void()> finishedEvent, std::function<void()> failedEvent);
};

}  // namespace game
