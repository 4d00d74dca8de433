/*
 * Follows localised text from raw CSV to the labels that show it. The first tests give CsvReader
 * and LocalizationTable good and broken text directly. The fixture then loads a small table with
 * gaps left in it on purpose, for the tests of lookup, fallback and label refresh. Localization
 * keeps its table and language in static state, so the fixture clears it before and after each
 * test.
 */
#include <string>
#include <vector>

#include "engine/io/ContentError.h"
#include "engine/ui/CsvReader.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvReaderTest, ParsesQuotesCommasLineBreaksAndBom) {
    struct Case {
        std::string text;
        Rows rows;
    };
    // The byte order mark is dropped, so the first cell reads KEY. A CRLF ends a row, but inside
    // quotes it becomes a single \n. Rows are not padded to one width: "k,,\nm" gives a row of
    // three cells and a row of one.
    std::vector<Case> cases = {
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\xEF\xBB\xBFKEY,English\r\nx,y\r\n", {{"KEY", "English"}, {"x", "y"}}},
        {"k,\"one, two\"", {{"k", "one, two"}}},
        {"k,\"say \"\"hi\"\"\"", {{"k", "say \"hi\""}}},
        {"k,\"line1\nline2\",z", {{"k", "line1\nline2", "z"}}},
        {"k,\"crlf\r\ninside\"", {{"k", "crlf\ninside"}}},
        {"k,,\nm", {{"k", "", ""}, {"m"}}},  // empty and missing cells
        {"a\n\n\nb\n", {{"a"}, {"b"}}},      // blank lines dropped
        {"k,\"\"", {{"k", ""}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Rows rows;
        std::string error;
        ASSERT_TRUE(CsvReader::Parse(c.text, rows, error)) << error;
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(CsvReaderTest, RejectsUnclosedQuotesAndTextAfterAQuote) {
    // In the first text the open quote swallows the line break and runs to the end of the input;
    // in the second, y stands between the closing quote and the comma.
    for (const char* bad : {"a,\"open\nb,c", "a,\"x\"y,b"}) {
        Rows rows;
        std::string error;
        EXPECT_FALSE(CsvReader::Parse(bad, rows, error)) << bad;
        EXPECT_NE(error.find("line"), std::string::npos);
    }
}

TEST(LocalizationTableTest, MalformedTablesNameTheSource) {
    // In order: no header, a first column not called KEY, a header without a language, and a quote
    // the CSV parser refuses.
    for (const char* bad : {"", "NAME,English\nk,v", "KEY\nk", "KEY,English\nk,\"open"}) {
        try {
            LocalizationTable::FromCsv(bad, "DataTable/Localization");
            // Reached only when FromCsv did not throw; ADD_FAILURE records that and lets the
            // remaining texts run.
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "DataTable/Localization");
        }
    }
}

class LocalizationTest : public testing_support::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Localization::Clear();
        Localization::LoadCsv(
            "KEY,English,Korean,Japanese,Russian\n"
            "Equip,Equip,장착,装備,Надеть\n"
            "Msg,\"Line one\\nLine two, with a comma\",두 줄,,\n"
            "Short,Only English\n");
    }
    void TearDown() override {
        Localization::Clear();
        UITest::TearDown();
    }
};

TEST_F(LocalizationTest, LooksUpBySelectedLanguageWithFallbacks) {
    EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Korean", "Japanese", "Russian"}));
    // No language has been chosen since Clear, so the first language column is in use.
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(Localization::Get("Msg"), "Line one\nLine two, with a comma");
    ASSERT_TRUE(Localization::SetLanguage("Korean"));
    EXPECT_EQ(Localization::Get("Equip"), "장착");
    EXPECT_EQ(Localization::Get("Nope"), "Nope");  // a missing key shows the key
    ASSERT_TRUE(Localization::SetLanguage("Japanese"));
    EXPECT_EQ(Localization::Get("Msg"), "Line one\nLine two, with a comma");  // empty cell: first language
    EXPECT_EQ(Localization::Get("Short"), "Only English");                    // missing cell likewise
    EXPECT_FALSE(Localization::SetLanguage("Klingon"));
    // A refused language leaves the earlier choice in place.
    EXPECT_EQ(Localization::language(), "Japanese");
    // Gaps come in row order, then column order, and empty and absent cells count alike: two for
    // Msg and three for Short.
    EXPECT_EQ(Localization::table().MissingTexts(),
              (std::vector<std::string>{"Msg: Japanese", "Msg: Russian", "Short: Korean", "Short: Japanese",
                                        "Short: Russian"}));
}

TEST_F(LocalizationTest, LocalizedLabelsRefreshOnLanguageChangeAndOnLocalize) {
    auto* go = GameObject::Create("Label", rootObject->transform());
    auto* label = go->AddComponent<UILabel>();
    auto* loc = go->AddComponent<UILocalize>();
    loc->key = "Equip";
    // The key was set after the component was added, so the test asks for the first text itself.
    loc->OnLocalize();
    EXPECT_EQ(label->text(), "Equip");
    // Nothing is called on the label here: the language change alone has to reach it.
    Localization::SetLanguage("Russian");
    EXPECT_EQ(label->text(), "Надеть");
    loc->key = "Msg";
    go->SendMessage("OnLocalize");
    // The language is still Russian, whose Msg cell is empty, so this is the English fallback.
    EXPECT_EQ(label->text(), "Line one\nLine two, with a comma");

    // A disabled label is left alone until it is enabled again.
    loc->key = "Equip";
    go->SetActive(false);
    Localization::SetLanguage("Korean");
    EXPECT_EQ(label->text(), "Line one\nLine two, with a comma");
    // Enabling has to catch up with both changes made meanwhile, the new key and the new language.
    go->SetActive(true);
    EXPECT_EQ(label->text(), "장착");

    // Enabled again with nothing changed it keeps its text; a text written over it meanwhile
    // gives way to the localised one.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(label->text(), "장착");
    go->SetActive(false);
    label->SetText("written by code");
    go->SetActive(true);
    // Neither key nor language changed this time, so comparing those two alone would leave the
    // foreign text standing.
    EXPECT_EQ(label->text(), "장착");
}

TEST_F(LocalizationTest, ShippedTableHasEveryTextInEveryLanguage) {
    ASSERT_TRUE(Localization::LoadResource("Assetbundle/DataTable/Localization"));
    EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Korean", "Japanese", "Russian"}));
    // The fixture's table has the same four languages but five gaps, so an empty list also shows
    // that its rows are gone.
    EXPECT_TRUE(Localization::table().MissingTexts().empty());
    // Get answers a missing key with the key itself, so Exists is what tells a missing text apart.
    for (const char* key : {"Loading1", "Loading41", "StartText0", "StartText10", "Res_High", "Msg_ExitGame",
                            "PopupMSG02", "Explain_Fist", "Grade", "OK", "Cancel"})
        EXPECT_TRUE(Localization::Exists(key)) << key;
}

}  // namespace
