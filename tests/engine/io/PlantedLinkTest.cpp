/*
 * Checks that the game's file writers refuse to write when a symbolic link stands where their own
 * file belongs. A table of writers gives each case its path, an optional preparation and a write
 * action, and one loop plants the link, runs the write and then inspects the link, its target, the
 * messages and the folder. A refusal may come back as returned text or on standard error, so the
 * loop joins the two before searching them. A second test shows that appending creates and extends
 * an ordinary file, also through a linked folder.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/InputBindings.h"
#include "engine/services/Analytics.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ScreenShare.h"
#include "game/bot/BalanceReport.h"
#include "game/bot/ReplayFile.h"
#include "tests/support/EngineTest.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr const char* kNotOurs = "a file the game does not own\n";
constexpr const char* kRefusal = "a symbolic link, which the game neither follows nor replaces";

// A file that cannot be opened gives an empty string, so a missing file and an empty one look the
// same to the caller.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class OneFrame final : public ScreenShare::FrameSource {
public:
    // A frame of 2 by 2 pixels with four bytes each needs 2 * 2 * 4 = 16 bytes, which is the count
    // assigned here.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& w, int& h) override {
        w = h = 2;
        rgba.assign(16, 200);
        return true;
    }
};

// Every file the game writes, with a symbolic link planted in its place that points at a file
// outside: the write is refused and says so, and neither the link nor its target changes.
class PlantedLinkTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("XDG_PICTURES_DIR", pictures.str().c_str(), 1);
        ScreenShare::instance().Reset();
        ScreenShare::instance().openFolder = [](const std::string&) { return true; };
    }
    void TearDown() override {
        // The source is a local of the test body and has been destroyed by now, so its pointer
        // must not stay behind in the shared instance.
        ScreenShare::instance().SetFrameSource(nullptr);
        ScreenShare::instance().Reset();
        ::unsetenv("XDG_PICTURES_DIR");
        InputBindings::ResetForTest();
        LocalNotifications::instance().Reset();
        EngineTest::TearDown();
    }
    // The link's target lives in a folder of its own, apart from the folders the game writes to.
    testing_support::TempDir pictures, outside;
};

struct Writer {
    const char* name;
    // Called inside the loop, just before the link is planted.
    std::function<std::string()> path;
    std::function<void()> beforeLink;  // what runs before the link is planted (a load, say)
    // Writes; what it reported (its error, and what it said on standard error).
    std::function<std::string(const std::string& path)> write;
};

TEST_F(PlantedLinkTest, NoWriterFollowsOrReplacesALinkInItsFilesPlace) {
    OneFrame frame;
    const std::string data = Application::persistentDataPath();
    const std::vector<Writer> writers = {
        {"analytics",
         [] { return Analytics::FilePath(); },
         {},
         [](const std::string&) {
             // No result is checked here, so the refusal has to appear on standard error.
             Analytics::LogEvent("User", "PlayMode", "Normal", "", 1);
             return std::string();
         }},
        {"store read through the link",
         [] { return PlayerPrefs::FilePath(); },
         {},
         [](const std::string&) {
             // The link already stands when the store loads, so this load meets the foreign text
             // behind it.
             PlayerPrefs::Reload();
             PlayerPrefs::SetInt("Gold", 5);
             EXPECT_FALSE(PlayerPrefs::Save());
             return std::string();
         }},
        {"store planted after its load", [] { return PlayerPrefs::FilePath(); },
         [] {
             // This load runs while no link is there, so the refusal has to come from the save
             // itself.
             PlayerPrefs::Reload();
             PlayerPrefs::SetInt("Gold", 5);
         },
         [](const std::string&) {
             EXPECT_FALSE(PlayerPrefs::Save());
             return std::string();
         }},
        {"key bindings", [&] { return data + "/input.json"; },
         [&] { InputBindings::Load(testing_support::SourceContentDir() + "/config/input.json", data + "/input.json"); },
         [](const std::string&) {
             // The reason is not part of the result; it is fetched from message() afterwards.
             EXPECT_FALSE(InputBindings::Rebind(GameAction::Jump, InputMap::Device::Key, 'j'));
             return InputBindings::message();
         }},
        {"notifications",
         [] { return LocalNotifications::FilePath(); },
         {},
         [](const std::string&) {
             LocalNotifications::instance().Schedule("LuckyBox", 3600, "Your boxes are ready");
             return std::string();
         }},
        {"shared capture", [&] { return (pictures.path() / "Torvane" / "capture.png").string(); },
         [] { fs::create_directories(ScreenShare::PicturesFolder()); },
         [&](const std::string&) {
             ScreenShare::instance().SetFrameSource(&frame);
             // The request itself still succeeds, so the refusal is looked for on standard error
             // after FrameDrawn.
             EXPECT_TRUE(ScreenShare::instance().ShareScreenshot("text"));
             ScreenShare::instance().FrameDrawn();
             return std::string();
         }},
        {"the game's copy of a capture",
         [&] { return data + "/capture.png"; },
         {},
         [&](const std::string& path) {
             ScreenShare::instance().SetFrameSource(&frame);
             EXPECT_TRUE(ScreenShare::instance().ShareScreenshot("text", path));
             ScreenShare::instance().FrameDrawn();
             return std::string();
         }},
        {"replay",
         [&] { return data + "/run.replay"; },
         {},
         [](const std::string& path) {
             game::ReplayFile replay;
             // Only the build id is filled in; the write has to fail because of the link, whatever
             // the replay holds.
             replay.build = game::BuildId();
             std::string error;
             EXPECT_FALSE(replay.Write(path, error));
             return error;
         }},
        {"balance table",
         [&] { return data + "/balance.csv"; },
         {},
         [](const std::string& path) {
             std::string error;
             EXPECT_FALSE(game::BalanceReport().WriteCsv(path, error));
             return error;
         }},
        {"balance chart",
         [&] { return data + "/balance.svg"; },
         {},
         [](const std::string& path) {
             std::string error;
             EXPECT_FALSE(game::BalanceReport().WriteSvg(path, error));
             return error;
         }},
    };
    const fs::path target = outside.path() / "victim.txt";
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        // Written anew for each writer, so one row cannot spoil the next. The temporary stream
        // closes at the end of the statement, which puts the bytes on disk before the link is
        // made.
        std::ofstream(target, std::ios::binary | std::ios::trunc) << kNotOurs;
        const fs::path link = w.path();
        fs::create_directories(link.parent_path());
        if (w.beforeLink) w.beforeLink();
        fs::create_symlink(target, link);

        // Capturing starts after the preparation, so only what the write itself says can satisfy
        // the checks below.
        testing::internal::CaptureStderr();
        const std::string reported = w.write(link.string());
        const std::string said = reported + "\n" + testing::internal::GetCapturedStderr();

        EXPECT_EQ(Bytes(target), kNotOurs);
        // symlink_status looks at the link itself, where status would follow it to the target. The
        // result is kept because read_symlink throws on anything that is not a link.
        const bool stillALink = fs::is_symlink(fs::symlink_status(link));
        EXPECT_TRUE(stillALink) << "replaced by a file of the game's";
        if (stillALink) {
            EXPECT_EQ(fs::read_symlink(link), target);
        }
        EXPECT_NE(said.find(link.string()), std::string::npos) << said;
        EXPECT_NE(said.find(kRefusal), std::string::npos) << said;
        // Nothing half-written left beside it either.
        for (const auto& e : fs::directory_iterator(link.parent_path()))
            EXPECT_EQ(e.path().filename().string().find(std::string(kTempFileInfix)), std::string::npos) << e.path();
        // Removes the link and not its target. The path must be free again, because the two store
        // rows share it and create_symlink fails on an existing name.
        fs::remove(link);
    }
    EXPECT_EQ(fs::directory_iterator(outside.path())->path(), target);  // and nothing new outside
}

// Without a link the writers write as before: a link is refused, not every file.
TEST_F(PlantedLinkTest, AppendingMakesTheFileAndAddsToIt) {
    const std::string path = (dataDir->path() / "log.txt").string();
    std::string error;
    ASSERT_TRUE(AppendToFile(path, "one\n", error)) << error;
    // The second call must add to the file: truncating it would leave only the second line.
    ASSERT_TRUE(AppendToFile(path, "two\n", error)) << error;
    EXPECT_EQ(Bytes(path), "one\ntwo\n");
    // A link further up the path is the user's own arrangement and is followed.
    fs::create_symlink(dataDir->path(), outside.path() / "data");
    // Here log.txt is a real file and only its folder is reached through a link, so the line lands
    // in the same file as the two before.
    ASSERT_TRUE(AppendToFile((outside.path() / "data" / "log.txt").string(), "three\n", error)) << error;
    EXPECT_EQ(Bytes(path), "one\ntwo\nthree\n");
}

}  // namespace
