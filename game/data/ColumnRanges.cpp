#include "game/data/ColumnRanges.h"

#include <array>
#include <limits>
#include <string>

#include <fmt/core.h>

#include "game/data/DataTableCheck.h"
#include "game/data/DataTableStage.h"

namespace game {

namespace {
using K = ColumnRange::eKind;
constexpr double kDay = 24 * 60 * 60;  // seconds
constexpr double kFar = std::numeric_limits<double>::lowest();

// Shipped tables stay well inside these (largest values in brackets): the bounds leave room
// for balancing and stop only what no stage, weapon or price could mean.
constexpr std::array kRanges{
    // Weapons: grades of the lab (0 for the fist and the rocket), prices, and the figures firing
    // divides by or loops over.
    ColumnRange{"weapon", "rating", K::Int, 0, false, DataTableCheck::kMaxGrade},
    ColumnRange{"weapon", "cost", K::Int, 0, false, ColumnRanges::kMaxPrice},  // [186400]
    ColumnRange{"weapon", "rpm", K::Int, 0, true, 6000},                       // [1071]
    ColumnRange{"weapon", "accuracy", K::Int, 0, true, 1000},                  // [70]
    ColumnRange{"weapon", "magazine", K::Int, -1, false, 100'000},             // -1: never runs dry [390]
    ColumnRange{"weapon", "bullet", K::Int, 0, true, 10'000},                  // [999]
    ColumnRange{"weapon", "oneshot", K::Int, 0, true, 64},                     // rays per shot [8]
    ColumnRange{"weapon", "penet", K::Int, 0, true, 64},                       // hits per ray [4]
    // Scopes: angles of a perspective view, and the zoomed spread.
    ColumnRange{"weaponscope", "fov", K::Int, 0, true, 179},
    ColumnRange{"weaponscope", "first_fov", K::Int, 0, true, 179},
    ColumnRange{"weaponscope", "accuracy", K::Int, 0, true, 1000},  // [50]
    // Monsters: 0 or less means no recharge wait.
    ColumnRange{"monster", "shield_charge_delay", K::Float, kFar, false, kDay},  // [8]
    // Stages: the monster count sizes the radar and the status bars.
    ColumnRange{"stage", "grade", K::Int, 1, false, DataTableStage::kEndlessGrade},
    ColumnRange{"stage", "max_mon_count", K::Int, 0, true, 200},  // [14]
    ColumnRange{"stage", "spawn_point", K::Int, 0, true, 200},    // [5]
    ColumnRange{"stage", "spawn_time", K::Float, 0, true, kDay},  // [18]
    ColumnRange{"stage", "time", K::Int, 0, false, kDay},         // 0 on the endless row [143]
    // Gold paid: a stage clear and each gold item.
    ColumnRange{"level", "exp", K::Int, 0, false, 1'000'000},  // [69800]
    ColumnRange{"exp", "grade", K::Int, 1, false, DataTableStage::kEndlessGrade},
    ColumnRange{"exp", "exp", K::Int, 0, false, 10'000},  // [212]
    // Prices of the stat and skill grade steps.
    ColumnRange{"upgrade", "cost", K::IntList, 0, false, ColumnRanges::kMaxPrice},  // [87500]
    ColumnRange{"skill", "cost", K::IntList, 0, false, ColumnRanges::kMaxPrice},    // [95800]
};

// What the value breaks, or nothing when it is in range.
std::string Rule(const ColumnRange& r, double v) {
    if (r.aboveLow ? !(v > r.low) : !(v >= r.low))
        return fmt::format("must be {} {}", r.aboveLow ? "above" : "at least", r.low);
    if (!(v <= r.high)) return fmt::format("must be at most {}", r.high);
    return {};
}

// Throws the error of a cell that is missing, not a number or out of range.
void CheckCell(const DataTableBase::RowBase& row, const ColumnRange& r) {
    if (r.kind == K::IntList) {
        const std::vector<int32_t> items = row.IntList(r.column);
        for (size_t i = 0; i < items.size(); ++i)
            if (std::string rule = Rule(r, items[i]); !rule.empty())
                row.Fail(r.column, fmt::format("item {} \"{}\" {}", i, items[i], rule));
        return;
    }
    const double v = r.kind == K::Int ? double(row.getAttrValueInt(r.column)) : double(row.getAttrValueFloat(r.column));
    if (std::string rule = Rule(r, v); !rule.empty()) row.Fail(r.column, rule);
}
}  // namespace

std::span<const ColumnRange> ColumnRanges::All() { return kRanges; }

std::vector<engine::ContentError> ColumnRanges::Check(const DataTableBase& table) {
    std::vector<engine::ContentError> out;
    for (const auto& row : table.GetRows()) {
        for (const ColumnRange& r : kRanges) {
            if (r.file != table.fileName()) continue;
            try {
                CheckCell(*row, r);
            } catch (const engine::ContentError& e) {
                out.push_back(e);
            }
        }
    }
    return out;
}

}  // namespace game
