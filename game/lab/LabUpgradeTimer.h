#pragma once
#include <optional>
#include <string>

#include "game/persistence/DateTimeText.h"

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

    // Takes the seconds left from the stored end time, at most the waiting period of `grade`,
    // the grade the item has: a clock once set ahead and put right cannot stretch a wait past
    // its period. An end time already past (the period ran out while the game was closed), text
    // that does not parse, or a grade that waits for nothing clears the timer. A shortened wait
    // is kept here, not stored, until the timer next changes.
    void Load(int grade);
    // Starts a waiting period of `seconds` now and stores its end.
    void Begin(int seconds);
    // Takes `seconds` off (time reduction); a period brought to its end forgets its stored end.
    void Reduce(int seconds);
    // One frame: steps the countdown once per second of game time and hides the timer at its end.
    void Step(float gameTime);

    bool IsRunning() const { return nowRemainingTime > 0; }
    bool IsShown() const;

private:
    std::optional<DateTime> end_;  // the wall-clock end this page counts to, once known

    void Show(bool on);
    void StoreEnd();
    void Forget();
};

}  // namespace game
