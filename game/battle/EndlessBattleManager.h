#pragma once
#include <string_view>

#include "game/battle/PVEBattleManager.h"

namespace game {

// The endless mode's battle manager: the stage manager plus a score per kill. Everything else
// the endless grade changes is decided where the grade is read.
class EndlessBattleManager : public PVEBattleManager {
public:
    // The run's score; it outlives the manager so the result popup can show it.
    static inline int& endlessModeScore = RunState::Current().endlessModeScore;

    static EndlessBattleManager* instance() { return dynamic_cast<EndlessBattleManager*>(BattleManager::instance()); }

    // The points a kill of the named monster is worth before its multiplier (0 for unknown names).
    static int ScorePoints(std::string_view monsterName);

    int GetEndlessModeScore() const { return endlessModeScore; }
    void Reset() override;
    void StartPlay(MonsterManager* manager) override;
    void MonsterNormalDead(Monster* monster) override;
    void MonsterHeadShotDead(Monster* monster) override;
    void MonsterKickDead(Monster* monster) override;
    // Scores only while the run is being played: kills after the player's death count nothing.
    void AddEndlessModeScore(std::string_view monsterName, int rate = 1);

private:
    void RefreshScore();
};

}  // namespace game
