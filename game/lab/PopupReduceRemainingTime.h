#pragma once
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"

namespace engine {
class UILabel;
}

namespace game {

class SaveLabData;
class VideoAd;

// Shortens one running upgrade timer of a lab: VornStone by the minute (1, 10 or 60 at a time)
// or a rewarded video for an hour. Shows a copy of the timer counting down; every reduction goes
// to the calling lab through `reduceEvent`, which owns the timer and its stored end time. One
// instance per lab scene, shown by Setup and hidden by Close or by its countdown running out.
class PopupReduceRemainingTime : public engine::Behaviour {
public:
    using ReduceEvent = std::function<void(int type, int seconds)>;

    static constexpr int VIDEO_SECONDS = 3600;
    // Waiting periods in seconds after reaching grades 2 to 19; grade 20 waits for nothing.
    static constexpr std::array<int, 18> delayTimeArray = {60,   90,   180,  300,  450,  720,  1350, 1800,  2700,
                                                           3750, 5400, 6300, 7200, 8100, 9000, 9900, 10800, 18290};
    static int GetUpgradeDelaytime(int nowGrade);

    SaveLabData* saveLabData = nullptr;  // the lab's balances; without one the profile's are used
    VideoAd* videoAd = nullptr;
    engine::UILabel* labelRemainingTime = nullptr;

    int remainingTime = 0;
    float prevTime = 0;
    int type = 0;
    ReduceEvent reduceEvent;
    bool onViewAd = false;
    float appPauseTime = 0;

    void Setup(int remainingTime, int type, ReduceEvent reduceEvent);
    void ViewAd();
    void UseVornstone() { UseVornstoneFor(1, 1); }
    void UseVornstoneA() { UseVornstoneFor(10, 10); }
    void UseVornstoneB() { UseVornstoneFor(60, 60); }
    void Close();

    void FinishedAd();
    void FailedAd() { onViewAd = false; }

    void Update() override;
    void OnApplicationPause(bool paused) override;
    const engine::MessageTable* Messages() const override;

private:
    void CountdownStep();
    void ShowRemaining();
    void Reduce(int seconds);
    void UseVornstoneFor(int price, int minutesPerStone);
    int LabVornStone() const;
    void SetLabVornStone(int value);

    std::function<void()> backBefore_;
    bool sawPause_ = false;
};

}  // namespace game
