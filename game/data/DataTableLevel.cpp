/*
 * Answers the three level lookups by handing the typed rows to the shared threshold templates,
 * which search for the bracket anew on each call.
 */
#include "game/data/DataTableLevel.h"

#include "game/data/ExpThresholds.h"

namespace game {

int DataTableLevel::GetLevel(int experience) const { return LevelAt(GetRows<Row>(), experience); }
int DataTableLevel::GetOverflowedExp(int experience) const { return OverflowedExp(GetRows<Row>(), experience); }
int DataTableLevel::GetRemainedExp(int experience) const { return RemainedExp(GetRows<Row>(), experience); }

}  // namespace game
