/*
 * Runs the content checks on the shipped data, where they must find nothing, and on data broken on
 * purpose, where they must name what is wrong. The stage and monster tests share a fixture that
 * registers the content, and the broken cases put an edited table in place of the shipped one. The
 * animation tests do without the fixture: each points the global content directory at its own
 * folder and sets it back before checking results. Faults are matched by their wording, so
 * rewording a message means changing the tests too.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "content/ContentCheck.h"
#include "content/RegisterAll.h"
#include "engine/anim/AnimatorController.h"
#include "engine/io/ContentError.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"
#include "tests/game/data/DataTableTestSupport.h"
#include "game/units/Monster.h"
#include "tests/support/EngineTest.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class ContentCheckTest : public data_test::TableTest {
protected:
    ContentCheckTest() : TableTest(testing_support::SourceContentDir()) {}
    void SetUp() override {
        TableTest::SetUp();
        content::RegisterAll();
    }
};

TEST_F(ContentCheckTest, EveryTemplateTheShippedStagesNameExists) {
    const auto faults = content::CheckStageTemplates();
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST_F(ContentCheckTest, NamesEachMissingTemplateOnceAtItsFirstStage) {
    auto text = engine::Resources::Load<engine::TextAsset>("Assetbundle/DataTable/stage");
    ASSERT_TRUE(text);
    std::string stage = text->text;
    // Stages 1 and 2 lose their ground; stage 1 also names a decoration that was never made.
    auto swap = [&stage](const std::string& from, const std::string& to) {
        // Only the first match is replaced, and a text that isn't there fails the test rather than
        // leaving the table unbroken unnoticed.
        size_t at = stage.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        stage.replace(at, from.size(), to);
    };
    swap("\"Ground_Meadow\"", "\"Ground_Moon\"");
    // The same call again on purpose: the first one has already renamed stage 1's ground, so the
    // first match left is stage 2's.
    swap("\"Ground_Meadow\"", "\"Ground_Moon\"");
    swap("StagedecoOut=\"DecoOut_Meadow\"", "StagedecoOut=\"DecoOut_Moon\"");
    UseText("stage", stage);
    const auto faults = content::CheckStageTemplates();
    // Three edits, two faults: the ground missing from stages 1 and 2 is reported once, for stage
    // 1, and the decoration makes the second.
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_THAT(faults,
                ::testing::Contains(HasSubstr("stage 1 names the ground material \"Assetbundle/Level/Ground_Moon\"")));
    EXPECT_THAT(faults,
                ::testing::Contains(HasSubstr("stage 1 names the decoration \"Assetbundle/Level/DecoOut_Moon\"")));
}

TEST_F(ContentCheckTest, EveryMonsterRowHasItsTemplateControllerMaterialsAndSounds) {
    const auto faults = content::CheckMonsterTemplates();
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// A row whose kind was never made, and one whose controller lacks a trigger and a state the
// monster asks for: each missing piece is named with its row.
TEST_F(ContentCheckTest, NamesWhatAMonsterRowLacks) {
    auto text = engine::Resources::Load<engine::TextAsset>("Assetbundle/DataTable/monster");
    ASSERT_TRUE(text);
    std::string table = text->text;
    auto record = [](const char* code, const char* assetbundle, const char* prefab) {
        // The code fills both `code` and `name`. The line end is an ordinary literal, since "\n"
        // inside a raw string would stay a backslash and an n.
        return fmt::format(
            R"(  <record code="{0}" name="{0}" assetbundle="{1}" prefab="{2}" scale="1" anispeed="1" )"
            R"(hp="10" shield="0" shield_charge_delay="0" speed="1" attack_type="near" attack_distance="1" )"
            R"(cooldown="1" cooldown_speed="1" attack_damage="1" stop_per="0" runaway="0" kill_score="1" )"
            R"(kill_effect="none" exp="1" gold="1" />)"
            "\n",
            code, assetbundle, prefab);
    };
    // Inserted before the closing tag, so both rows come last in the table, Ghost first. Husk
    // borrows the Wolf's assetbundle, so its materials and sounds are found and only its template
    // and its controller's gaps are reported.
    table.insert(table.find("</data-set>"), record("Ghost", "Ghost", "Mon_Ghost") + record("Husk", "Wolf", "Mon_Husk"));
    UseText("monster", table);
    // The husk's controller has every parameter but "ReqStopLv", and no "StopLv02".
    engine::Resources::Register<engine::RuntimeAnimatorController>("anim/monsters/Mon_Husk", [] {
        auto c = std::make_shared<engine::AnimatorController>();
        for (std::string_view name : game::Monster::ANIMATOR_FLOATS)
            c->AddParameter(std::string(name), engine::AnimatorControllerParameterType::Float);
        // Leaving out one trigger by name keeps the rest in step with the monster's own list: a
        // trigger added there is added here too, and the expected faults stay the same.
        for (std::string_view name : game::Monster::ANIMATOR_TRIGGERS)
            if (name != "ReqStopLv")
                c->AddParameter(std::string(name), engine::AnimatorControllerParameterType::Trigger);
        engine::AnimatorControllerLayer layer;
        // The only state on the layer, so "Spawn" is found and "StopLv02" is not.
        layer.states.push_back({"Spawn", "Base Layer.Spawn"});
        c->edit().layers.push_back(layer);
        return std::shared_ptr<engine::RuntimeAnimatorController>(c);
    });
    const auto faults = content::CheckMonsterTemplates();
    using ::testing::ElementsAre;
    // ElementsAre fixes the order and allows no further fault, so the shipped rows in the same
    // table must pass as well. Missing materials and sounds make one fault per row, naming the
    // first and counting the others: 1 + 10 of 11 materials, 1 + 2 of 3 sounds.
    EXPECT_THAT(
        faults,
        ElementsAre("DataTable/monster.xml: monster \"Ghost\" has no template \"Assetbundle/Monster/Ghost/Mon_Ghost\"",
                    "DataTable/monster.xml: monster \"Ghost\" has no animator controller \"anim/monsters/Mon_Ghost\"",
                    "DataTable/monster.xml: monster \"Ghost\" has no material "
                    "\"Assetbundle/Monster/Ghost/FBX/Materials/Ghost\" nor 10 more of its 11",
                    "DataTable/monster.xml: monster \"Ghost\" has no sound \"Assetbundle/Monster/Ghost/Sound/Attack\" "
                    "nor 2 more of its 3",
                    "DataTable/monster.xml: monster \"Husk\" has no template \"Assetbundle/Monster/Wolf/Mon_Husk\"",
                    "DataTable/monster.xml: monster \"Husk\" has no trigger parameter \"ReqStopLv\" in "
                    "\"anim/monsters/Mon_Husk\"",
                    "DataTable/monster.xml: monster \"Husk\" has no state \"StopLv02\" on the first layer of "
                    "\"anim/monsters/Mon_Husk\""));
}

// Every broken animation file is named with what is wrong; settings files are left to their readers.
TEST(AnimationFilesCheckTest, NamesEachBrokenFile) {
    engine::SetContentDirectory(std::string(TORVANE_SOURCE_DIR) + "/tests/data/jsoncontent");
    engine::Resources::Clear();
    int files = 0;
    const auto faults = content::CheckAnimationFiles(files);
    engine::SetContentDirectory(testing_support::SourceContentDir());
    // The count is not the number of faults: eight files are counted here and six faults are
    // expected.
    EXPECT_EQ(files, 8);
    using ::testing::AllOf;
    EXPECT_THAT(faults, ::testing::ElementsAre(
                            AllOf(StartsWith("Anim/EventWithoutFunction.json: clip \"EventWithoutFunction\""),
                                  HasSubstr("'function' not found")),
                            StartsWith("Anim/HugeDefault.json: the default of \"Count\" 1e+300 is not a whole number"),
                            StartsWith("Anim/TypeZero.json: \"type\" must be a string, not 0"),
                            StartsWith("Anim/Unclosed.json: not valid JSON"),
                            StartsWith("Anim/UnknownParameter.json: condition on unknown parameter \"ReqClose\""),
                            StartsWith("Anim/Untyped.json: \"type\" must be")))
        << ::testing::PrintToString(faults);
}

// A content folder with entries that cannot be read (a link loop, a link to nothing): each walk
// names the first of them instead of ending the program, after every readable file.
TEST(AnimationFilesCheckTest, UnreadableEntriesAreContentErrors) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    fs::create_directories(dir.path() / "Anim" / "Deeper");
    // The one readable file, a folder down, so the walk has to descend to find it.
    std::ofstream(dir.path() / "Anim" / "Deeper" / "Open.json") << R"({"type": "AnimationClip", "length": 0.5})";
    // The link names itself, so opening it can never reach a file.
    fs::create_symlink("Loop.json", dir.path() / "Anim" / "Loop.json");
    fs::create_symlink("Missing.json", dir.path() / "Anim" / "Gone.json");
    // Leads from Anim back to the folder above it. If it were followed, Open.json would turn up
    // again under Up/Anim/Deeper and the count would pass 1.
    fs::create_directory_symlink("..", dir.path() / "Anim" / "Up");  // not followed
    engine::SetContentDirectory(dir.str());
    engine::Resources::Clear();
    int files = 0;
    const auto faults = content::CheckAnimationFiles(files);
    // Stays empty if registering throws nothing, and the comparison with the fault below then
    // fails.
    std::string registering;
    try {
        engine::RegisterAnimationFolder("");
    } catch (const engine::ContentError& e) {
        registering = e.what();
    }
    // Looked up while the temporary folder is still the content directory, and kept as a bool for
    // the check after the reset.
    const bool registered = engine::Resources::Load<engine::AnimationClip>("Anim/Deeper/Open") != nullptr;
    // Put back before the ASSERT below, which would leave the test early and hand the temporary
    // folder on to later tests.
    engine::SetContentDirectory(testing_support::SourceContentDir());
    engine::Resources::Clear();
    EXPECT_EQ(files, 1);
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    // Directory iteration has no fixed order, so either broken link may be met first.
    EXPECT_THAT(faults[0],
                ::testing::AnyOf(StartsWith("Anim/Loop.json: cannot be read: Too many levels of symbolic links"),
                                 StartsWith("Anim/Gone.json: cannot be read: No such file or directory")));
    // The check and the registration must report the same entry in the same words.
    EXPECT_EQ(registering, faults[0]);
    EXPECT_TRUE(registered);
}

}  // namespace
