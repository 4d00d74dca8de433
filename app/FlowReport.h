#pragma once

namespace torvane::app {

// Prints a headless battle's flow as it happens: each load of "Main", the battle's start with
// its message key, once per second of game time while monsters are on the field how many are
// there, spawned and killed, the stage's end with the exits' message key, the result popup,
// and at the end the run's counters and the player's health. Reads game state once per frame;
// changes nothing.
class FlowReport {
public:
    FlowReport();
    ~FlowReport();
    FlowReport(const FlowReport&) = delete;
    FlowReport& operator=(const FlowReport&) = delete;

    void Frame();
    void PrintCounters() const;
    void PrintPlayerHealth() const;

private:
    int listener_ = 0;
    bool playing_ = false;
    bool exitsOpen_ = false;
    int results_ = 0;
    int lastMonsterSecond_ = -1;
};

}  // namespace torvane::app
