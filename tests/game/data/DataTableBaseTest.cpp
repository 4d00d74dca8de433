/*
 * Pins down how a table file becomes typed rows, and when a bad file or cell fails. A table is
 * loaded by the first GetTable, then stays cached in DataTable::tableDic until DataTable::Clear. A
 * malformed file therefore fails at load, while a malformed number fails only when its cell is
 * read as a number. UseText swaps in other text but does not touch a table already cached, so the
 * loops over several texts clear the cache before each one. The last test covers the number and
 * list parsers on their own.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "game/data/DataTableLevel.h"
#include "game/data/DataTableExp.h"
#include "game/data/DataTableWeapon.h"
#include "game/data/NumberText.h"
#include "tests/game/data/DataTableTestSupport.h"

namespace {

using namespace game;
using ::testing::HasSubstr;
using W = DataTableWeapon::Row;

class DataTableBaseTest : public data_test::TableTest {
protected:
    // Reads the fixture folder instead of the shipped tables. The row counts, indexes and line
    // numbers expected below belong to its weapon table and must change with it.
    DataTableBaseTest() : TableTest(data_test::FixtureDir()) {}

    // Reduces rows to their positions, so one matcher can check both which rows were found and
    // their order.
    static std::vector<int> Indexes(const std::vector<const W*>& rows) {
        std::vector<int> out;
        for (const W* r : rows) out.push_back(r->index());
        return out;
    }
};

TEST_F(DataTableBaseTest, OneInstancePerClassParsedOnce) {
    auto* weapons = DataTable::GetTable<DataTableWeapon>();
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(DataTable::GetTable("DataTableWeapon"), weapons);
    const int count = weapons->GetCount();
    EXPECT_EQ(count, 7);

    // A changed file is not read again: the table lives on as first loaded.
    UseText("weapon", "<data-set/>");
    // The replacement text has no rows, so a second read would show up as a count of 0 as well as
    // a new pointer.
    EXPECT_EQ(DataTable::GetTable<DataTableWeapon>(), weapons);
    EXPECT_EQ(weapons->GetCount(), count);

    // An unknown class name gives nullptr instead of an error, and so does the name of the base
    // class.
    EXPECT_EQ(DataTable::GetTable("DataTableNothing"), nullptr);
    EXPECT_EQ(DataTable::GetTable("DataTableBase"), nullptr);
}

TEST_F(DataTableBaseTest, BrokenFileFailsAndIsTriedAgainLater) {
    // The fixture folder has no exp table.
    EXPECT_THAT(ContentErrorOf([] { DataTable::GetTable<DataTableExp>(); }),
                HasSubstr("DataTable/exp.xml: the table file is missing"));
    UseText("exp", "<data-set>\n<record grade=\"1\">\n</data-set>");
    EXPECT_THAT(ContentErrorOf([] { DataTable::GetTable("DataTableExp"); }),
                AllOf(HasSubstr("DataTable/exp.xml"), HasSubstr("line 3")));
    // A failed load must leave no entry behind. With one, the next GetTable would return it and
    // the corrected text below would never be read.
    EXPECT_TRUE(DataTable::tableDic().find("DataTableExp") == DataTable::tableDic().end());

    // Served without clearing the cache, because a retry after a failure has to work on its own.
    UseText("exp", "<data-set><record grade=\"1\" exp=\"12\"/></data-set>");
    auto* exp = DataTable::GetTable<DataTableExp>();
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->GetRow<DataTableExp::Row>("grade", "1")->exp(), 12);
}

// Documents the reader would take but that are not XML: each leaves the table unloaded.
TEST_F(DataTableBaseTest, TextThatIsNotXmlFails) {
    // Each fault is only a part of the expected message. Where it names a line, the newlines in
    // the text put the error there, so changing them means changing the number too.
    struct Case {
        const char* text;
        const char* fault;
    } cases[] = {
        {"<data-set>\n<record level=\"1\" exp=\"0\" level=\"2\"/>\n</data-set>",
         "line 2: attribute \"level\" appears twice in <record>"},
        {"<data-set note=\"a\" note=\"b\"/>", "line 1: attribute \"note\" appears twice in <data-set>"},
        {"<data-set><record level=\"1\" exp=\"0\"><group a=\"1\" b=\"2\" a=\"3\"/></record></data-set>",
         "attribute \"a\" appears twice in <group>"},
        {"<data-set><record level=\"1\" exp=\"0\"/></data-set>\n<data-set><record level=\"2\" exp=\"5\"/></data-set>",
         "line 2: a second document element <data-set>"},
        {"<data-set>\n<record level=\"1\" exp=\"0\" note=\"salt & pepper\"/></data-set>", "line 2: a bare '&'"},
        {"<data-set>\n<record level=\"1\" exp=\"0\"/>Q&A</data-set>", "line 2: a bare '&'"},
        {"<data-set><record level=\"1\" exp=\"0\" note=\"a&#;b\"/></data-set>", "a bare '&'"},
        {"<data-set>\n\n<record level=\"1\" exp=\"0\" note=\"a<b\"/></data-set>",
         "line 3: a '<' inside an attribute value"},
        {"<data-set><record level=\"1\" exp=\"0\" note=\"a&nbsp;b\"/></data-set>",
         "the entity \"&nbsp;\" is not defined"},
        {"<data-set><record level=\"1\" exp=\"0\"/>&copy;</data-set>", "the entity \"&copy;\" is not defined"},
        {"levels\n<data-set><record level=\"1\" exp=\"0\"/></data-set>", "line 1: text outside the document element"},
        {"<data-set><record level=\"1\" exp=\"0\"/></data-set>\ntrailing", "line 2: text outside the document element"},
    };
    for (const Case& c : cases) {
        DataTable::Clear();
        UseText("level", c.text);
        EXPECT_THAT(ContentErrorOf([] { DataTable::GetTable<DataTableLevel>(); }),
                    AllOf(HasSubstr("DataTable/level.xml: not well-formed XML"), HasSubstr(c.fault)))
            << c.text;
        // The cache was emptied just before the load, so an entry here could only be a table kept
        // despite the error.
        EXPECT_TRUE(DataTable::tableDic().empty());
    }
}

// What well-formed XML may hold around and inside the rows still loads, references resolved.
TEST_F(DataTableBaseTest, WellFormedMarkupAroundRowsLoads) {
    // Puts a byte order mark, a DOCTYPE, a comment, a CDATA section and a processing instruction
    // around one row. The raw & and < are legal inside the comment and the CDATA section, so the
    // checks that refuse them elsewhere must skip those parts.
    UseText("level",
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE data-set [ <!ELEMENT data-set ANY> ]>\n"
            "<!-- a & b < c -->\n<data-set>\n"
            "<record level=\"1\" exp=\"0\" note=\"a &amp; b &lt; c &#65;&#x42; 'q' &quot;x&quot; > y\"/>"
            "<![CDATA[ & < ]]>text &gt; more\n</data-set>\n<?done?>\n");
    auto* level = DataTable::GetTable<DataTableLevel>();
    ASSERT_EQ(level->GetCount(), 1);
    // &#65; and &#x42; are A and B in decimal and hexadecimal. The single quotes and the bare >
    // may stand as they are in a double-quoted value.
    EXPECT_EQ(level->GetRow(0)->getAttrValue("note"), "a & b < c AB 'q' \"x\" > y");
}

// Only records directly under a data-set root count. In the last case levels 1 and 4 do, while
// level 2 sits inside another record and level 3 inside a group, which leaves two rows. A
// different root element gives an empty table, not an error.
TEST_F(DataTableBaseTest, OnlyRecordsOfTheDataSetAreRows) {
    struct Case {
        const char* text;
        int rows;
    } cases[] = {
        {"<data-set/>", 0},
        {"<table><record level=\"1\" exp=\"0\"/></table>", 0},
        {"<?xml version=\"1.0\"?><!-- c --><data-set note=\"x\">text<record level=\"1\" exp=\"0\">inner"
         "<record level=\"2\" exp=\"5\"/></record><group><record level=\"3\" exp=\"9\"/></group>"
         "<record level=\"4\" exp=\"20\"/></data-set>",
         2},
    };
    for (const Case& c : cases) {
        DataTable::Clear();
        UseText("level", c.text);
        auto* level = DataTable::GetTable<DataTableLevel>();
        EXPECT_EQ(level->GetCount(), c.rows) << c.text;
        EXPECT_EQ(level->GetRows().size(), size_t(c.rows));
        // Level 2 occurs only in the nested record, so finding it would mean that nested records
        // are searched although they are not counted.
        EXPECT_EQ(level->GetRow("level", "2"), nullptr) << c.text;
    }
}

TEST_F(DataTableBaseTest, KeyLookupsAreExactTextInFileOrder) {
    auto* t = DataTable::GetTable<DataTableWeapon>();

    // Duplicates: the first wins, all are listed in order.
    EXPECT_EQ(t->GetRow<W>("code", "AR_A01")->index(), 0);
    // GetRow stops at row 0, while GetRows goes on and also returns row 3 with the same code.
    EXPECT_THAT(Indexes(t->GetRows<W>("code", "AR_A01")), ::testing::ElementsAre(0, 3));

    // Numbers are compared as text.
    EXPECT_EQ(t->GetRow("code", "05"), nullptr);
    EXPECT_EQ(t->GetRow<W>("code", "5")->name(), "Five");
    EXPECT_EQ(t->GetRow<W>("rating", "5")->code(), "X_2");  // "05" is not "5"
    EXPECT_EQ(t->GetRow("code", "ar_a01"), nullptr);

    // A column no row has, and nothing as the value.
    EXPECT_EQ(t->GetRow("colour", "red"), nullptr);
    EXPECT_TRUE(t->GetRows<W>("colour", "red").empty());
    // std::nullopt selects the rows that lack the column. All seven lack colour, but only rows 5
    // and 6 lack cost.
    EXPECT_EQ(t->GetRows<W>("colour", std::nullopt).size(), 7u);
    EXPECT_THAT(Indexes(t->GetRows<W>("cost", std::nullopt)), ::testing::ElementsAre(5, 6));
    EXPECT_EQ(t->GetRow("cost", std::nullopt)->index(), 5);

    // Child elements carry nothing.
    EXPECT_EQ(t->GetRow("code", "6"), nullptr);
}

TEST_F(DataTableBaseTest, RowsAreTheTablesOwnArray) {
    auto* t = DataTable::GetTable<DataTableWeapon>();
    auto rows = t->GetRows<W>();
    ASSERT_EQ(rows.size(), t->rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Comparing addresses shows that the typed view hands out the stored rows and not copies,
        // so a row is the same object whichever way it is reached.
        EXPECT_EQ(&rows[i], t->rows[i].get());
        EXPECT_EQ(rows[i].index(), int(i));
        EXPECT_EQ(t->GetRow(int(i)), t->rows[i].get());
    }
    EXPECT_EQ(rows.begin()->code(), "AR_A01");
    EXPECT_EQ((rows.end() - 1)->code(), "5");
    EXPECT_EQ(&t->GetRows(), &t->rows);
    // Valid indexes are 0 to 6, so 7 is the first one past the end.
    EXPECT_THROW(t->GetRow(7), std::out_of_range);
    EXPECT_THROW(t->GetRow(-1), std::out_of_range);
    // Asking a weapon table for level rows is refused, since treating its rows as another type
    // would read them wrongly.
    EXPECT_THROW(t->GetRows<DataTableLevel::Row>(), std::logic_error);
}

TEST_F(DataTableBaseTest, BrokenNumberFailsOnlyWhereItIsRead) {
    auto* t = DataTable::GetTable<DataTableWeapon>();
    const W& sr = *t->GetRow<W>("code", "SR_A01");
    // Its other columns read fine.
    EXPECT_EQ(sr.name(), "Longview");
    EXPECT_EQ(sr.cost(), 9000);
    // Zero reads without complaint: a read checks that the text is a number, not that the number
    // makes sense.
    EXPECT_EQ(sr.rpm(), 0);

    try {
        (void)sr.damage();
        // Reached only when the read returns a value. Without it, a read that stopped throwing
        // would pass unnoticed.
        FAIL() << "damage read";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "DataTable/weapon.xml");
        // Rows count from 0 and lines from 1. The space after "row 2" keeps the match from
        // accepting row 20 or the like.
        EXPECT_THAT(e.what(), AllOf(HasSubstr("row 2 "), HasSubstr("line 6"), HasSubstr("column \"damage\""),
                                    HasSubstr("\"lots\" is not a whole number")));
    }
    EXPECT_THAT(ContentErrorOf([&] { sr.getAttrValueInt("damage"); }), HasSubstr("column \"damage\""));

    const W& spaced = *t->GetRow<W>("code", "X_1");
    EXPECT_THAT(ContentErrorOf([&] { spaced.rpm(); }),
                AllOf(HasSubstr("row 4"), HasSubstr("\"rpm\": the column is missing")));
    // The interval is derived from rpm, so the error names the column that was read, not the
    // method that was called.
    EXPECT_THAT(ContentErrorOf([&] { spaced.fire_interval(); }), HasSubstr("\"rpm\""));
    EXPECT_THAT(ContentErrorOf([&] { spaced.getAttrValueFloat("accuracy"); }), HasSubstr("missing"));

    // Text columns read as absent, never fail.
    EXPECT_EQ(spaced.model(), "");
    // model() turns an absent column into empty text; getAttrValue keeps the two apart.
    EXPECT_FALSE(spaced.getAttrValue("model").has_value());
    // The trailing space stays: text is handed out as written and only number parsing skips
    // blanks.
    EXPECT_EQ(spaced.getAttrValue("class"), std::optional<std::string_view>("SR "));

    const W& x2 = *t->GetRow<W>("code", "X_2");
    EXPECT_EQ(x2.rpm(), 120);
    EXPECT_EQ(x2.damage(), 7);
    EXPECT_EQ(t->GetRow<W>(0)->getAttrValueFloat("rpm"), 600.0f);
}

TEST(NumberTextTest, DecimalConversions) {
    // Blanks around a number are allowed, blanks inside it are not. 2147483647 is the largest
    // value that fits, and one more is refused instead of wrapping round to a negative number.
    struct IntCase {
        const char* text;
        bool ok;
        int32_t value;
    } ints[] = {{"12", true, 12},
                {"-3", true, -3},
                {"+4", true, 4},
                {" 5\t", true, 5},
                {"2147483647", true, INT32_MAX},
                {"-2147483648", true, INT32_MIN},
                {"2147483648", false, 0},
                {"1.5", false, 0},
                {"", false, 0},
                {" ", false, 0},
                {"abc", false, 0},
                {"0x10", false, 0},
                {"1e3", false, 0},
                {"+-1", false, 0},
                {"1 2", false, 0}};
    for (const IntCase& c : ints) {
        // No case expects -99, so a parser that reports success without writing its result is
        // caught. After a refusal the variable is not checked.
        int32_t v = -99;
        EXPECT_EQ(ParseInt32(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // Exponents and a missing digit on one side of the point are accepted. Hexadecimal, nan, inf
    // and a decimal comma are refused, and so is 1e99, which is beyond the range of a float.
    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    } floats[] = {{"0.1", true, 0.1f}, {"1e3", true, 1000.0f},    {"-2.5", true, -2.5f},  {".5", true, 0.5f},
                  {"5.", true, 5.0f},  {" 0.333 ", true, 0.333f}, {"+1.25", true, 1.25f}, {"1,5", false, 0},
                  {"nan", false, 0},   {"inf", false, 0},         {"1e99", false, 0},     {"", false, 0},
                  {"0x1p3", false, 0}};
    for (const FloatCase& c : floats) {
        float v = -99.0f;
        EXPECT_EQ(ParseFloat(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            // Exact equality is intended: the parser must arrive at the same float as the compiler
            // does for the literal.
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // Empty items are kept, so the later items hold their positions: "1,,2," gives four items.
    // Empty text gives one empty item, not an empty list.
    EXPECT_THAT(SplitList("1,,2,"), ::testing::ElementsAre("1", "", "2", ""));
    EXPECT_THAT(SplitList(""), ::testing::ElementsAre(""));
}

}  // namespace
