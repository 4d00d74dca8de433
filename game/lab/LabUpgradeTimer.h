#pragma once
#include <string>

namespace engine {
class UILabel;
}

namespace game {

// The waiting period after one upgrade in a lab (a weapon, a player stat or a skill). Its end
// is stored under `key` as local date-time text, so it runs on while the game is closed; while
// the page shows, the seconds left count down in game time on `labelRemainingTime`, whose
// parent object is shown while the period runs.
class LabUpgradeTimer {
public:
    int index = 0;  // which item of its lab this timer belongs to
    std::string key;
    int nowRemainingTime = 0;
    float nowRemainingTime_Prev = 0;
    engine::UILabel* labelRemainingTime = nullptr;

    // Takes the seconds left from the stored end time. An end time already past (the period
    // ran out while the game was closed), or text that does not parse, clears the timer.
    void Load();
    // Starts a waiting period of `seconds` now and stores its end.
    void Begin(int seconds);
    // Takes `seconds` off (time reduction); a period brought to its end forgets its stored end.
    void Reduce(int seconds);
    // One frame: steps the countdown once per second of game time and hides the timer at its end.
    void Step(float gameTime);

    bool IsRunning() const { return nowRemainingTime > 0; }
    bool IsShown() const;

private:
    void Show(bool on);
    void StoreEnd() const;
    void Forget() const;
};

}  // namespace game
