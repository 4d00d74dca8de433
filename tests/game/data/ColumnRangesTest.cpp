#include <optional>
#include <string>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/io/Resources.h"
#include "game/data/ColumnRanges.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableCheck.h"
#include "tests/game/data/DataTableTestSupport.h"

namespace {

using namespace game;
using ::testing::Contains;

// The shipped tables with one cell of a first row changed.
class ColumnRangesTest : public data_test::TableTest {
protected:
    ColumnRangesTest() : TableTest(testing_support::SourceContentDir()) {}

    // Serves `file` with the first row's `column` set to `value`, or without it when `value` is nothing.
    static void ChangeFirstRow(const std::string& file, const std::string& column, std::optional<std::string> value) {
        engine::Resources::Clear();
        DataTable::Clear();
        auto asset = engine::Resources::Load<engine::TextAsset>("DataTable/" + file);
        ASSERT_TRUE(asset) << file;
        std::string text = asset->text;
        const std::string attr = " " + column + "=\"";
        const size_t at = text.find(attr, text.find("<record"));
        ASSERT_NE(at, std::string::npos) << file << ": " << column;
        const size_t end = text.find('"', at + attr.size()) + 1;
        text.replace(at, end - at, value ? attr + *value + "\"" : std::string());
        UseText(file, text);
    }

    // The message the run's table load refuses with; empty when it accepts the tables.
    static std::string RunRefusal() {
        try {
            DataTableCheck::RequireForRun();
        } catch (const engine::ContentError& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(ColumnRangesTest, ShippedTablesAreInRangeAndARunAcceptsThem) {
    for (std::string_view name : DataTable::TableClassNames()) {
        const auto faults = ColumnRanges::Check(*DataTable::GetTable(name));
        EXPECT_TRUE(faults.empty()) << name << ": " << faults.front().what();
    }
    EXPECT_EQ(RunRefusal(), "");
}

// Every class of ranged column, pushed out of its range one way or another: the content check
// names the cell, and a run's table load refuses with that same message.
TEST_F(ColumnRangesTest, OutOfRangeCellsAreRefusedByTheCheckAndByARun) {
    struct Case {
        const char* file;
        const char* column;
        std::optional<std::string> value;
        const char* problem;
    } cases[] = {
        // too big
        {"stage", "max_mon_count", "1000000000", "must be at most 200"},
        {"stage", "spawn_point", "201", "must be at most 200"},
        {"stage", "spawn_time", "100000", "must be at most 86400"},
        {"stage", "time", "86401", "must be at most 86400"},
        {"weapon", "magazine", "2147483647", "must be at most 100000"},
        {"weapon", "bullet", "10001", "must be at most 10000"},
        {"weapon", "rpm", "60000", "must be at most 6000"},
        {"weapon", "oneshot", "100000", "must be at most 64"},
        {"weapon", "rating", "21", "must be at most 20"},
        {"weapon", "cost", "10000001", "must be at most 10000000"},
        {"weaponscope", "fov", "180", "must be at most 179"},
        {"exp", "exp", "1000000", "must be at most 10000"},
        {"monster", "shield_charge_delay", "1e9", "must be at most 86400"},
        {"upgrade", "cost", "1500,20000000", "item 1 \"20000000\" must be at most 10000000"},
        {"stage", "grade", "102", "must be at most 101"},
        // negative
        {"weapon", "cost", "-500", "must be at least 0"},
        {"weapon", "magazine", "-2", "must be at least -1"},
        {"stage", "time", "-1", "must be at least 0"},
        {"stage", "spawn_time", "-4", "must be above 0"},
        {"level", "exp", "-1000", "must be at least 0"},
        {"skill", "cost", "3000,-3600", "item 1 \"-3600\" must be at least 0"},
        {"weapon", "rating", "-1", "must be at least 0"},
        // zero where it matters
        {"stage", "max_mon_count", "0", "must be above 0"},
        {"stage", "spawn_point", "0", "must be above 0"},
        {"stage", "spawn_time", "0", "must be above 0"},
        {"weapon", "rpm", "0", "must be above 0"},
        {"weapon", "bullet", "0", "must be above 0"},
        {"weapon", "penet", "0", "must be above 0"},
        {"weaponscope", "first_fov", "0", "must be above 0"},
        {"stage", "grade", "0", "must be at least 1"},
        // not a number, or not there
        {"stage", "max_mon_count", "many", "\"many\" is not a whole number"},
        {"stage", "spawn_time", "soon", "\"soon\" is not a number"},
        {"weapon", "cost", "1.5", "\"1.5\" is not a whole number"},
        {"upgrade", "cost", "1500,,1800", "item 1 \"\" is not a whole number"},
        {"stage", "spawn_point", std::nullopt, "the column is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} {}={}", c.file, c.column, c.value.value_or("(none)")));
        ChangeFirstRow(c.file, c.column, c.value);
        const std::string fault =
            fmt::format("DataTable/{}.xml: row 0 (line 4), column \"{}\": {}", c.file, c.column, c.problem);
        const DataTableCheck::Result r = DataTableCheck::Run();
        EXPECT_THAT(r.faults, Contains(fault)) << ::testing::PrintToString(r.faults);
        EXPECT_EQ(RunRefusal(), fault);
    }
}

// Numbers no range covers keep failing only where they are read.
TEST_F(ColumnRangesTest, ARunLeavesUnrangedColumnsToTheirReads) {
    ChangeFirstRow("weapon", "stoppower", "heavy");
    EXPECT_EQ(RunRefusal(), "");
    EXPECT_THAT(DataTableCheck::Run().faults,
                Contains("DataTable/weapon.xml: row 0 (line 4), column \"stoppower\": \"heavy\" is not a number"));
}

// With no weapon rows the weapon loader has no first row to fall back to.
TEST_F(ColumnRangesTest, ARunRefusesAnEmptyWeaponTableAsTheCheckDoes) {
    UseText("weapon", "<?xml version=\"1.0\"?>\n<data-set>\n</data-set>\n");
    const std::string fault = "DataTable/weapon.xml: the weapon \"AR_A01\" is missing";
    EXPECT_THAT(DataTableCheck::Run().faults, Contains(fault));
    EXPECT_EQ(RunRefusal(), fault);
}

TEST_F(ColumnRangesTest, ARunRefusesATableThatDoesNotLoad) {
    UseText("stage", "<data-set><record grade=\"1\"></data-set>");
    EXPECT_THAT(RunRefusal(), ::testing::StartsWith("DataTable/stage.xml: not well-formed XML"));
}

}  // namespace
