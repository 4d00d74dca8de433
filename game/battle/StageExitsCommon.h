#pragma once

namespace game {

class BattleManager;
class StageExits;

// The stage battle manager as the exits see it; null when there is none.
StageExits* CurrentStageExits();
// What every exit does once the player has gone through: the battle stops, the dead zone
// is switched off and the monsters go back to their pools.
void CloseStageAfterExit(BattleManager& bm, StageExits& exits);

}  // namespace game
