#pragma once
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

// Runs the routines of every behaviour, in start order, once per frame.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle Start(Behaviour* owner, Routine routine, uint32_t parentSlot = 0);
    void Stop(RoutineHandle h);
    void StopAll(Behaviour* owner);
    bool IsRunning(RoutineHandle h) const;

    // The frame's clocks, set when the frame begins: a wait started during its updates counts
    // from this frame, not from the last routine pass.
    void SetClock(int frame, double gameTime, double realTime);
    // Resumes every routine whose wait is over, on the frame's clocks.
    void Tick();
    size_t ActiveCount() const { return active_; }

    // Used by the awaitables.
    void SetWait(uint32_t slot, WaitKind kind, double value, std::function<bool()>* cond, RoutineHandle on);
    Behaviour* OwnerOf(uint32_t slot) const { return slots_[slot].owner; }
    bool IsKilled(uint32_t slot) const { return slots_[slot].killed; }
    int frame() const { return frame_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }

private:
    struct Slot {
        Routine::Handle h;
        Behaviour* owner = nullptr;
        uint32_t generation = 0;
        RoutineHandle child;  // the routine this one awaits as its child (one at a time)
        // The owner's routines form a list through their slots, so stopping them all does not
        // walk every routine of the game.
        uint32_t prevOwned = 0, nextOwned = 0;
        bool linked = false;
        WaitKind kind = WaitKind::None;
        double until = 0;
        int frame = 0;
        std::function<bool()> cond;
        RoutineHandle on;
        bool alive = false;
        bool running = false;
        bool killed = false;
    };
    void Resume(uint32_t slot);
    void Free(uint32_t slot);
    void Unlink(uint32_t slot);
    bool Ready(const Slot& s) const;

    std::vector<Slot> slots_;  // slot 0 unused so 0 can mean "none"
    std::vector<uint32_t> free_;
    std::vector<RoutineHandle> order_;  // live routines in start order
    size_t active_ = 0;
    uint32_t nextGeneration_ = 1;
    int frame_ = 0;
    double gameTime_ = 0, realTime_ = 0;
};

}  // namespace engine
