#pragma once
#include <chrono>

namespace engine {

// Frame timing as the game reads it. Written by the engine once per frame (and per fixed step).
struct Time {
    static inline float deltaTime = 0.0f;  // scaled, clamped to maximumDeltaTime
    static inline float unscaledDeltaTime = 0.0f;
    static inline float smoothDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;  // physics step; a change applies from the next step
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float timeScale = 1.0f;  // set through PauseStack (pauses, slow motion)
    static inline float time = 0.0f;       // game time (scaled)
    static inline float fixedTime = 0.0f;
    static inline float unscaledTime = 0.0f;
    static inline float realtimeSinceStartup = 0.0f;
    static inline int frameCount = 0;

    static void Reset();
};

// Where the frame loop reads the passing of real time from.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;  // seconds since some fixed origin
};

// Tests step time by hand.
class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

class WallClock final : public Clock {
public:
    WallClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
