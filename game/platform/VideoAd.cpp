#include "game/platform/VideoAd.h"

namespace game {

VideoAd& VideoAd::instance() {
    static VideoAd ad;
    return ad;
}

void VideoAd::Setup(eType, std::function<void()>, std::function<void()> failedEvent) {
    if (failedEvent) failedEvent();
}

}  // namespace game
