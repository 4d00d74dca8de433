/*
 * Checks the game's data tables for broken content, either collecting the faults or stopping at
 * the first one. Run loads the tables one by one through Checker, which notes row counts and cell
 * faults, and then compares rows within and across the tables that loaded. A table that could not
 * be loaded comes back as nullptr, and the checks that need it are left out. The checks share one
 * Result and a set of texts already reported. RequireForRun is the shorter path: it throws on the
 * first range fault or missing fixed weapon.
 */
#include "game/data/DataTableCheck.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string_view>

#include <fmt/core.h>

#include "engine/io/ContentError.h"
#include "game/data/ColumnRanges.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableExp.h"
#include "game/data/DataTableLevel.h"
#include "game/data/DataTableMonster.h"
#include "game/data/DataTableSkill.h"
#include "game/data/DataTableSkillActive.h"
#include "game/data/DataTableStage.h"
#include "game/data/DataTableUpgrade.h"
#include "game/data/DataTableUserLevel.h"
#include "game/data/DataTableWeapon.h"
#include "game/data/DataTableWeaponScope.h"
#include "game/data/NumberText.h"

namespace game {

// A table whose load threw has no entry in tables, so it adds nothing to the sum.
int DataTableCheck::Result::totalRows() const {
    int n = 0;
    for (const TableCount& t : tables) n += t.rows;
    return n;
}

namespace {

using Row = DataTableBase::RowBase;

// The weapons the game loads by code: the first stored weapon, the kick and the rocket.
constexpr std::string_view kFixedWeapons[] = {"AR_A01", "Near_Fist", "AC_001"};

// Returns the error instead of throwing it, because Weapons records it as a fault while
// RequireForRun throws it; both give the same text.
engine::ContentError MissingWeapon(const DataTableWeapon& weapons, std::string_view code) {
    return engine::ContentError(weapons.filePath(), fmt::format("the weapon \"{}\" is missing", code));
}

// Holds a reference to the caller's Result and appends to it while the checks run, so the Result
// must outlive the Checker.
class Checker {
public:
    explicit Checker(DataTableCheck::Result& r) : result_(r) {}

    // Each fault once: a broken cell is met by the load and again by every check that reads it.
    void Fault(std::string what) {
        // insert copies the text, so moving it into the list afterwards is sound. Equality is by
        // whole text, so the same problem on two rows stays two faults when the text names the
        // row.
        if (reported_.insert(what).second) result_.faults.push_back(std::move(what));
    }
    void Fault(const engine::ContentError& e) { Fault(std::string(e.what())); }
    void Fault(const DataTableBase& table, std::string_view what) {
        Fault(fmt::format("{}: {}", table.filePath(), what));
    }

    // Runs one check; broken content met on the way is a fault, and the other checks go on.
    void Guard(const std::function<void()>& check) {
        // Only ContentError is caught; any other exception leaves Guard and ends the run. A throw
        // also drops the rest of that check, which is why callers wrap small units such as one row
        // or one column.
        try {
            check();
        } catch (const engine::ContentError& e) {
            Fault(e);
        }
    }

    // Returns nullptr when loading throws. Broken cells and values out of range are only recorded,
    // so such a table is still returned and later checks that read a bad cell need a Guard.
    template <class T>
    const T* Load() {
        try {
            const T* t = DataTable::GetTable<T>();
            result_.tables.push_back({std::string(T::kFileName), t->GetCount()});
            for (const auto& row : t->GetRows())
                for (const engine::ContentError& e : row->ColumnErrors()) Fault(e);
            for (const engine::ContentError& e : ColumnRanges::Check(*t)) Fault(e);
            return t;
        } catch (const engine::ContentError& e) {
            Fault(e);
            return nullptr;
        }
    }

    // Lookups by key find the first row only: a later row with the same key is never read.
    void UniqueKeys(const DataTableBase& table, std::string_view column) {
        // The keys are views, not copies, so the map must not outlive the table.
        std::map<std::string_view, const Row*, std::less<>> first;
        for (const auto& row : table.GetRows()) {
            auto key = row->getAttrValue(column);
            if (!key) {
                // A row without the key stays out of the map, so two such rows are not also called
                // duplicates of each other.
                Fault(row->Error(column, "the key column is missing"));
            } else if (auto [at, fresh] = first.emplace(*key, row.get()); !fresh) {
                // emplace keeps the earlier entry, so every repeat is paired with the first row: a
                // key on rows 2, 5 and 7 gives one fault for 2 and 5 and one for 2 and 7.
                Fault(table, fmt::format("duplicate key {} \"{}\" in {} and {}", column, *key, at->second->Where(),
                                         row->Where()));
            }
        }
    }

    // scopes may be null, which skips only the scope test.
    void Weapons(const DataTableWeapon& weapons, const DataTableWeaponScope* scopes) {
        using W = DataTableWeapon::Row;
        UniqueKeys(weapons, "code");
        for (std::string_view code : kFixedWeapons)
            if (!weapons.GetRow("code", code)) Fault(MissingWeapon(weapons, code));
        std::set<std::string, std::less<>> unscoped;  // each weapon name reported once
        for (const W& row : weapons.GetRows<W>()) {
            Guard([&] {
                const std::string& next = row.upgrade_code();
                if (next != "none" && !weapons.GetRow("code", next))
                    Fault(row.Error("upgrade_code", fmt::format("\"{}\" is neither \"none\" nor a weapon code", next)));
                // Chains are walked only from their first grade, so a chain is not reported again
                // from each of its later rows.
                if (row.rating() == 1) Chain(weapons, row);
                // The insert stands last so that a name is marked only once its scope row is known
                // to be missing. The set is needed because the fault text names the row, so Fault
                // would not merge the grades of one weapon.
                if (scopes && row.zoom() > 0 && !scopes->GetRow("name", row.name()) &&
                    unscoped.insert(row.name()).second)
                    Fault(row.Error("zoom", fmt::format("the weapon zooms but \"{}\" has no scope row", row.name())));
            });
        }
    }

    // From a grade-1 row, upgrade_code must lead through ratings 2, 3, ... of the same weapon to
    // a row whose upgrade_code is "none", within the lab's highest grade.
    void Chain(const DataTableWeapon& weapons, const DataTableWeapon::Row& first) {
        const DataTableWeapon::Row* row = &first;
        // The loop ends even if the codes form a circle: each step must raise the rating by
        // exactly one, and kMaxGrade caps it. A grade 1 row naming itself stops at once, since its
        // rating is 1 and not 2.
        while (row->upgrade_code() != "none") {
            auto* next = weapons.GetRow<DataTableWeapon::Row>("code", row->upgrade_code());
            if (!next) return;  // reported as an unknown upgrade_code
            if (next->rating() != row->rating() + 1) {
                Fault(next->Error("rating", fmt::format("grade {} follows grade {} of \"{}\"", next->rating(),
                                                        row->rating(), first.code())));
                return;
            }
            if (next->rating() > DataTableCheck::kMaxGrade) {
                Fault(next->Error("rating", fmt::format("the upgrades of \"{}\" go past grade {}", first.code(),
                                                        DataTableCheck::kMaxGrade)));
                return;
            }
            // A wrong name does not stop the walk, so later grades are still checked, each against
            // the first row's name. When the name fits, next itself has the name and rating being
            // looked up, so a different result points to another row with the same pair.
            if (next->name() != first.name())
                Fault(next->Error("name", fmt::format("\"{}\" is not \"{}\", the name of the grades before it",
                                                      next->name(), first.name())));
            // The lab's multi-grade upgrade finds its target by name and grade, not along the chain.
            else if (auto* byRating = weapons.GetWeaponByRating(first.name(), next->rating()); byRating != next)
                Fault(next->Error("rating", fmt::format("grade {} of \"{}\" is found as \"{}\", not \"{}\" of its chain",
                                                        next->rating(), first.name(), byRating->code(), next->code())));
            row = next;
        }
    }

    // monsters may be null; the monster codes are then not looked up, but the list format, sum and
    // time are still checked.
    void Stages(const DataTableStage& stages, const DataTableMonster* monsters) {
        using S = DataTableStage::Row;
        for (int g = 1; g <= DataTableStage::kEndlessGrade; ++g) {
            Guard([&] {
                if (!stages.GetRowByGrade(g)) Fault(stages, fmt::format("no row for stage {}", g));
            });
        }
        for (const S& row : stages.GetRows<S>()) {
            Guard([&] {
                auto list = row.monsterArray();
                // The raw item count is compared with the number of parsed pairs: three items
                // between commas but only two pairs is a fault.
                if (SplitList(row.monsters(), ',').size() != list.size())
                    Fault(row.Error("monsters",
                                    fmt::format("\"{}\" has items that are not code:probability", row.monsters())));
                int64_t sum = 0;  // wide enough for any list of 32-bit chances
                for (const auto& m : list) {
                    sum += m.probability;
                    if (monsters && !monsters->GetRow("code", m.code))
                        Fault(row.Error("monsters", fmt::format("\"{}\" is not a monster code", m.code)));
                }
                // Chances of 60, 30 and 5 add up to 95 and fail; an empty list adds up to 0 and
                // fails too.
                if (sum != 100)
                    Fault(row.Error("monsters", fmt::format("the probabilities add up to {}, not 100", sum)));
                // The clock counts it down; at 0 the stage ends on its first second.
                if (row.grade() <= DataTableCheck::kLastStage && row.limit_time() <= 0)
                    Fault(row.Error("time", "must be above 0"));
            });
        }
    }

    // Rows looked up by the decimal text of every grade first..last.
    void RowPerGrade(const DataTableBase& table, std::string_view column, int first, int last) {
        // The key is compared as text, so a cell holding "07" does not count as the row for 7.
        for (int g = first; g <= last; ++g)
            if (!table.GetRow(column, std::to_string(g))) Fault(table, fmt::format("no row with {} {}", column, g));
    }

    // Only a list that is too short is a fault; extra items pass.
    void ListLength(const Row& row, std::string_view column, size_t length) {
        if (length < size_t(DataTableCheck::kMaxGrade))
            Fault(row.Error(column, fmt::format("{} items, the lab needs {}", length, DataTableCheck::kMaxGrade)));
    }

    void Upgrades(const DataTableUpgrade& upgrade) {
        using U = DataTableUpgrade::Row;
        const char* names[] = {"HP", "MagnetItem", "Speed", "Fist"};
        if (upgrade.GetCount() < DataTableUpgrade::MAX)
            Fault(upgrade, fmt::format("{} rows, the stats need {}", upgrade.GetCount(), int(DataTableUpgrade::MAX)));
        // Rows are taken by position, so their order must match both the enum and names, which
        // needs an entry for each index below MAX. The bound on GetCount() matters because GetRow
        // throws std::out_of_range past the end, which is not a ContentError.
        for (int i = 0; i < DataTableUpgrade::MAX && i < upgrade.GetCount(); ++i) {
            const U& row = *upgrade.GetRow<U>(i);
            Guard([&] {
                if (row.name() != names[i])
                    Fault(row.Error("name", fmt::format("\"{}\" stands where \"{}\" belongs", row.name(), names[i])));
                // HP and Fist values are read as integers and the others as floats, so the length
                // comes from the matching accessor.
                const bool integers = i == DataTableUpgrade::HP || i == DataTableUpgrade::Fist;
                ListLength(row, "value", integers ? row.ValueArray().size() : row.ValueArrayFloat().size());
            });
            // Guarded apart from the value list, so a broken value does not hide a fault in cost.
            Guard([&] { ListLength(row, "cost", row.CostArray().size()); });
        }
    }

    void Skills(const DataTableSkill& skill) {
        using K = DataTableSkill::Row;
        const char* names[] = {"Rocket", "Stimpack", "Kick"};
        if (skill.MaxIndex() < 3) Fault(skill, fmt::format("{} rows, the skills need 3", skill.MaxIndex()));
        // Stops at the shorter of 3 and the row count, so a short table gives the count fault
        // above and its existing rows are still compared.
        for (int i = 0; i < 3 && i < skill.MaxIndex(); ++i) {
            const K& row = *skill.GetRow<K>(i);
            if (row.name() != names[i])
                Fault(row.Error("name", fmt::format("\"{}\" stands where \"{}\" belongs", row.name(), names[i])));
            Guard([&] { ListLength(row, "cost", row.CostArray().size()); });
        }
    }

    // Threshold lookups need rows in rising exp.
    template <class R>
    void RisingExp(const DataTableBase& table) {
        Guard([&] {
            auto rows = table.GetRows<R>();
            // Each row is compared with the one just before it, and equal values fail. With 0,
            // 100, 50, 70 only the 50 is reported, since 70 rises above 50. Starting at 1 leaves
            // tables of no or one row without a comparison.
            for (size_t i = 1; i < rows.size(); ++i)
                if (rows[i].exp() <= rows[i - 1].exp())
                    Fault(rows[i].Error("exp",
                                        fmt::format("{} does not rise above {}", rows[i].exp(), rows[i - 1].exp())));
        });
    }

private:
    DataTableCheck::Result& result_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace

DataTableCheck::Result DataTableCheck::Run() {
    Result result;
    Checker c(result);
    // All tables are loaded before any cross-check, because weapons need scopes and stages need
    // monsters.
    auto* weapons = c.Load<DataTableWeapon>();
    auto* scopes = c.Load<DataTableWeaponScope>();
    auto* monsters = c.Load<DataTableMonster>();
    auto* stages = c.Load<DataTableStage>();
    auto* level = c.Load<DataTableLevel>();
    auto* exp = c.Load<DataTableExp>();
    auto* userLevel = c.Load<DataTableUserLevel>();
    auto* upgrade = c.Load<DataTableUpgrade>();
    auto* skill = c.Load<DataTableSkill>();
    // Loaded only for the row count and the cell and range faults that Load records; no further
    // check uses its rows.
    c.Load<DataTableSkillActive>();

    if (weapons) c.Weapons(*weapons, scopes);
    if (scopes) c.UniqueKeys(*scopes, "name");
    if (monsters) c.UniqueKeys(*monsters, "code");
    if (stages) {
        c.UniqueKeys(*stages, "grade");
        c.Stages(*stages, monsters);
    }
    if (level) {
        c.UniqueKeys(*level, "level");
        // Level rows are required up to kLastStage, whereas the exp rows below must reach
        // kEndlessGrade.
        c.RowPerGrade(*level, "level", 1, kLastStage);
    }
    if (exp) {
        c.UniqueKeys(*exp, "grade");
        c.RowPerGrade(*exp, "grade", 1, DataTableStage::kEndlessGrade);
    }
    if (userLevel) c.RisingExp<DataTableUserLevel::Row>(*userLevel);
    if (upgrade) c.Upgrades(*upgrade);
    if (skill) c.Skills(*skill);
    return result;
}

// Throws instead of collecting, and leaves out the checks between rows and tables that Run makes,
// such as upgrade chains and monster chances.
void DataTableCheck::RequireForRun() {
    DataTable::LoadAll();
    for (std::string_view name : DataTable::TableClassNames())
        if (auto faults = ColumnRanges::Check(*DataTable::GetTable(name)); !faults.empty()) throw faults.front();
    // An unknown stored code falls back to the first row, so only these are needed to play.
    const DataTableWeapon& weapons = *DataTable::GetTable<DataTableWeapon>();
    for (std::string_view code : kFixedWeapons)
        if (!weapons.GetRow("code", code)) throw MissingWeapon(weapons, code);
}

}  // namespace game
