/*
 * Reads the "value" column as whole numbers or as floats, whichever the caller picks, and "cost"
 * as whole numbers.
 */
#include "game/data/DataTableUpgrade.h"

namespace game {

std::vector<int> DataTableUpgrade::Row::ValueArray() const { return IntList("value"); }
std::vector<float> DataTableUpgrade::Row::ValueArrayFloat() const { return FloatList("value"); }
std::vector<int> DataTableUpgrade::Row::CostArray() const { return IntList("cost"); }

}  // namespace game
