#pragma once

namespace engine {

// Holds a target frame rate without vsync: each frame is due one period after the previous
// one's due time, so short sleeps do not accumulate drift; a frame that ran late by more than
// a period restarts the schedule instead of rushing to catch up.
class FrameLimiter {
public:
    // Seconds to wait before presenting the frame finished at `now` (0 when it is due or late).
    double Delay(double now, int targetFrameRate);
    void Restart() { due_ = -1.0; }

private:
    double due_ = -1.0;
};

}  // namespace engine
