#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/io/ContentError.h"
#include "game/data/DataTableBase.h"

namespace game {

// The values a table number may take when it sizes storage, counts or times something, or
// moves Gold. A value out of range validates as a number but would stall, exhaust memory or
// mint Gold in play, so the content check refuses it and so does a run when it loads its tables.
struct ColumnRange {
    enum class eKind { Int, Float, IntList };

    std::string_view file;    // the table's file name, "stage"
    std::string_view column;  // the attribute, "max_mon_count"
    eKind kind;
    double low;  // the least value, or the bound to stay above when aboveLow
    bool aboveLow;
    double high;  // the greatest value
};

class ColumnRanges {
public:
    static constexpr double kMaxPrice = 10'000'000;  // Gold of one purchase or upgrade step

    // Every range, table by table.
    static std::span<const ColumnRange> All();

    // One error per row and ranged column of `table` whose cell is missing, not a number or
    // out of range, rows in file order; the messages are those the column's own reads give.
    static std::vector<engine::ContentError> Check(const DataTableBase& table);
};

}  // namespace game
