#pragma once

namespace torvane::app {

// Prints a headless battle's flow as it happens: each load of "Main", the battle's start with
// its message key, the stage's end with the exits' message key, the result popup, and at the
// end the run's counters. Reads game state once per frame; changes nothing.
class FlowReport {
public:
    FlowReport();
    ~FlowReport();
    FlowReport(const FlowReport&) = delete;
    FlowReport& operator=(const FlowReport&) = delete;

    void Frame();
    void PrintCounters() const;

private:
    int listener_ = 0;
    bool playing_ = false;
    bool exitsOpen_ = false;
    int results_ = 0;
};

}  // namespace torvane::app
