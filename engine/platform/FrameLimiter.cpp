#include "engine/platform/FrameLimiter.h"

namespace engine {

double FrameLimiter::Delay(double now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        due_ = now;
        return 0.0;
    }
    const double period = 1.0 / double(targetFrameRate);
    if (due_ < 0.0 || now - due_ > period) {
        due_ = now;  // first frame, or fell behind: start the schedule here
        return 0.0;
    }
    due_ += period;
    return due_ > now ? due_ - now : 0.0;
}

}  // namespace engine
