/*
 * Reads a skill's "cost" column as a list of whole numbers.
 */
#include "game/data/DataTableSkill.h"

namespace game {

std::vector<int> DataTableSkill::Row::CostArray() const { return IntList("cost"); }

}  // namespace game
