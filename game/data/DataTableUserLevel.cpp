/*
 * Answers player level lookups from the bracket of rows around an experience value, using the
 * shared threshold templates.
 */
#include "game/data/DataTableUserLevel.h"

#include "game/data/ExpThresholds.h"

namespace game {

int DataTableUserLevel::GetLevel(int experience) const { return LevelAt(GetRows<Row>(), experience); }
int DataTableUserLevel::GetOverflowedExp(int experience) const { return OverflowedExp(GetRows<Row>(), experience); }
int DataTableUserLevel::GetRemainedExp(int experience) const { return RemainedExp(GetRows<Row>(), experience); }

int DataTableUserLevel::GetFuel(int experience) const {
    auto rows = GetRows<Row>();
    auto b = FindExpBracket(rows, experience);
    // A bracket's row has another row after it, so the index is in range.
    return b ? rows[size_t(b->index)].fuel() : 0;
}

bool DataTableUserLevel::GetDisplayableExp(int experience, int& nowExp, int& maxExp) const {
    auto b = FindExpBracket(GetRows<Row>(), experience);
    // With rows starting at 100 and 250, an experience of 130 gives 30 of 150.
    nowExp = b ? ExpDifference(experience, b->lo) : 0;
    maxExp = b ? ExpDifference(b->hi, b->lo) : 0;
    return b.has_value();
}

}  // namespace game
