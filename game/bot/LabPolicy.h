#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "game/bot/PlayerOps.h"

namespace engine {
class GameObject;
}

namespace game {

class LabForSkill;
class LabForUser;
class LabForWeapon;
class PopupReduceRemainingTime;
class SaveLabData;

// What the bot spends in the laboratory, one button at a time as a player taps them:
//  1. the next weapon family in the lab's list, bought and equipped once its price is in hand;
//  2. the owned weapon whose card shows the most damage per minute, equipped;
//  3. one grade at a time round the list (the equipped weapon, health, then the skills: rocket,
//     stim pack, kick), each when its price is in hand, until nothing on it is affordable; the
//     next visit goes on round the list where this one stopped.
// A waiting period in the way of an affordable upgrade is shortened with VornStone when the
// stones cover all of it (weapons and skills, whose timers offer that), else waited out: the
// player leaves the game for that long and the date-time clock moves on.
class LabPolicy {
public:
    struct Spent {
        int64_t gold = 0;
        int vornStone = 0;
    };

    // Whether a visit would buy anything: the Gold in hand reaches the cheapest price on the
    // list as the last visit left it (at first, always).
    bool WantsVisit(int64_t goldInHand) const { return goldInHand >= nextPrice_; }

    // The lab scene was entered; the visit starts once its pages are set up.
    void BeginVisit();
    // One frame in the lab: fills `ops` with the button to press or the time to spend away.
    // True once the visit is over and the lab's way back has been pressed.
    bool Think(PlayerOps& ops);
    // What the visit spent, and a line saying what it bought.
    Spent spent() const { return spent_; }
    const std::string& bought() const { return bought_; }

    // The lab's buttons by what they do, for the player's controls to press:
    // "lab:w<i>:buy|equip|up|time" (weapon card i), "lab:u<i>:up" (player stat i),
    // "lab:s<i>:up|time" (skill i), "lab:pop:up" (the open upgrade popup's button),
    // "lab:tab<p>" (page p), "lab:back" (the way out). Null when it is not on the screen.
    static engine::GameObject* FindButton(std::string_view name);

private:
    bool Ready();
    bool Plan(PlayerOps& ops);  // false when nothing is left to do
    bool Page(int page, PlayerOps& ops);
    bool Press(PlayerOps& ops, std::string_view name);
    bool Wait(PlayerOps& ops, int seconds, bool canShorten, std::string_view timeButton, int page);
    void Note(std::string_view what);

    engine::Ref<LabForWeapon> weapons_;
    engine::Ref<LabForUser> stats_;
    engine::Ref<LabForSkill> skills_;
    engine::Ref<SaveLabData> balances_;
    engine::Ref<PopupReduceRemainingTime> reduce_;
    bool visiting_ = false, leaving_ = false;
    int settle_ = 0;  // frames until the screen has answered the last tap
    int steps_ = 0;   // taps this visit, bounded in case a tap does not take
    int64_t goldAtStart_ = 0;
    int vornStoneAtStart_ = 0;
    int64_t nextPrice_ = 0;
    int64_t cheapest_ = 0;  // cheapest price seen but not affordable this visit
    int awayBudget_ = 0;    // waits left this visit
    int round_ = 0;         // where the next grade bought goes round the list
    Spent spent_;
    std::string bought_;
};

}  // namespace game
