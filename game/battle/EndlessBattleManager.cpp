/*
 * Adds a score to the stage battle: each kill handler lets the base class do its work first, then
 * adds the monster's points times a multiplier for the way it died. The score lives in the run
 * state, so Reset has to zero it for a new run. StartPlay and each kill counted during play redraw
 * it on the HUD.
 */
#include "game/battle/EndlessBattleManager.h"

#include <array>
#include <utility>

#include "game/battle/BattleHud.h"
#include "game/units/Monster.h"

namespace game {

namespace {
// A Wolfman is worth 3 points, so a head shot scores 2 * 3 = 6 and a kick 3 * 3 = 9.
constexpr int kNormalRate = 1, kHeadShotRate = 2, kKickRate = 3;
}

int EndlessBattleManager::ScorePoints(std::string_view monsterName) {
    static constexpr std::array<std::pair<std::string_view, int>, 9> points = {{
        {"spiderNear", 1},
        {"spiderBlow", 1},
        {"Wolf", 2},
        {"Bird", 2},
        {"Soldier", 2},
        {"Spear_Soldier", 2},
        {"Wolfman", 3},
        {"MinoOld", 5},
        {"MinoOldFar", 5},
    }};
    for (const auto& [name, value] : points)
        if (name == monsterName) return value;
    return 0;
}

void EndlessBattleManager::Reset() {
    PVEBattleManager::Reset();
    endlessModeScore = 0;
}

void EndlessBattleManager::StartPlay(MonsterManager* manager) {
    PVEBattleManager::StartPlay(manager);
    RefreshScore();
}

void EndlessBattleManager::MonsterNormalDead(Monster* monster) {
    PVEBattleManager::MonsterNormalDead(monster);
    AddEndlessModeScore(monster->GetName(), kNormalRate);
}

void EndlessBattleManager::MonsterHeadShotDead(Monster* monster) {
    PVEBattleManager::MonsterHeadShotDead(monster);
    AddEndlessModeScore(monster->GetName(), kHeadShotRate);
}

void EndlessBattleManager::MonsterKickDead(Monster* monster) {
    PVEBattleManager::MonsterKickDead(monster);
    AddEndlessModeScore(monster->GetName(), kKickRate);
}

void EndlessBattleManager::AddEndlessModeScore(std::string_view monsterName, int rate) {
    if (!onPlaying) return;
    endlessModeScore += rate * ScorePoints(monsterName);
    RefreshScore();
}

void EndlessBattleManager::RefreshScore() {
    // Without a HUD the score still counts; only the drawing is skipped.
    if (BattleHud* hud = inGameUIBase.Get()) hud->RefreshEndlessScore(endlessModeScore);
}

}  // namespace game
