#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/services/DesktopNotifier.h"
#include "engine/services/LocalNotifications.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class LocalNotificationsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        wall.Set(1'800'000'000.0);
        Restart();
    }
    void TearDown() override {
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Read, 0);
        PlayerPrefs::SetReadOnly(false);
        notes().Reset();
        EngineTest::TearDown();
    }
    static LocalNotifications& notes() { return LocalNotifications::instance(); }
    // What a new start of the game sees: only the file.
    void Restart() {
        notes().Reset();
        notes().SetWallClock(&wall);
        notes().SetSink([this](std::string_view, std::string_view message) { shown.emplace_back(message); });
    }
    static std::string Text(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteFile(const std::string& text) { std::ofstream(LocalNotifications::FilePath(), std::ios::binary) << text; }
    // Wall time passes along with frames.
    void Wait(double seconds) {
        wall.Advance(seconds);
        Step();
    }

    ManualClock wall;
    std::vector<std::string> shown;
};

TEST_F(LocalNotificationsTest, ScheduledAndCancelledEntriesSurviveARestart) {
    notes().Schedule("LuckyBox", 3600, "Your boxes are ready");
    notes().Schedule("Upgrade", 600, "Upgrade done");
    notes().Schedule("LuckyBox", 7200, "Boxes are ready");  // the same key replaces
    EXPECT_TRUE(notes().Cancel("Upgrade"));
    EXPECT_FALSE(notes().Cancel("Upgrade"));
    Restart();
    const auto& list = notes().entries();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].key, "LuckyBox");
    EXPECT_EQ(list[0].due, 1'800'000'000 + 7200);
    EXPECT_EQ(list[0].message, "Boxes are ready");
    EXPECT_FALSE(std::filesystem::exists(LocalNotifications::FilePath() + ".tmp"));

    notes().CancelAll();
    Restart();
    EXPECT_TRUE(notes().entries().empty());
    Wait(8000);
    EXPECT_TRUE(shown.empty());
}

// Shown by the frame loop when due, once; an entry of 0 seconds is due at the next frame.
TEST_F(LocalNotificationsTest, DueEntriesAreShownOnceWhileTheGameRuns) {
    notes().Schedule("Now", 0, "Right away");
    notes().Schedule("Later", 60, "A minute on");
    EXPECT_TRUE(shown.empty());
    Step();
    EXPECT_EQ(shown, std::vector<std::string>{"Right away"});
    Wait(59);
    EXPECT_EQ(shown.size(), 1u);
    Wait(1);
    Wait(1);
    EXPECT_EQ(shown, (std::vector<std::string>{"Right away", "A minute on"}));
    Restart();
    notes().Init();
    EXPECT_TRUE(notes().entries().empty());
    EXPECT_EQ(shown.size(), 2u);
}

// The desktop has no alarm service: what fell due while the game was closed shows at the next start.
TEST_F(LocalNotificationsTest, EntriesDueWhileClosedShowAtTheNextStart) {
    notes().Schedule("LuckyBox", 3600, "Your boxes are ready");
    notes().Schedule("Far", 86400, "Tomorrow");
    Restart();
    wall.Advance(4000);
    notes().Init();
    EXPECT_EQ(shown, std::vector<std::string>{"Your boxes are ready"});
    ASSERT_EQ(notes().entries().size(), 1u);
    EXPECT_EQ(notes().entries()[0].key, "Far");
}

TEST_F(LocalNotificationsTest, ADamagedFileKeepsWhatStillReads) {
    struct Case {
        const char* text;
        size_t kept;
    };
    for (Case c :
         {Case{"", 0}, Case{"{not json", 0}, Case{"{\"key\":\"a\"}", 0}, Case{"[1, \"x\", null]", 0},
          Case{"[{\"key\":\"a\",\"due\":5,\"message\":\"A\"},{\"key\":\"b\",\"due\":\"soon\",\"message\":\"B\"},"
               "{\"key\":\"c\",\"due\":7}]",
               1},
          // Past the largest signed time: it would wrap round to long ago and show at once.
          Case{"[{\"key\":\"a\",\"due\":18446744073709551615,\"message\":\"A\"},"
               "{\"key\":\"b\",\"due\":9223372036854775807,\"message\":\"B\"}]",
               1}}) {
        WriteFile(c.text);
        Restart();
        EXPECT_EQ(notes().entries().size(), c.kept) << c.text;
        notes().Schedule("fresh", 10, "Fresh");  // and the list is writable again
        Restart();
        EXPECT_EQ(notes().entries().size(), c.kept + 1) << c.text;
    }
}

// The list is the data folder's, like the store: a game that may not write the folder (another
// game holds it, or the store is only being looked at) leaves the file as it is.
TEST_F(LocalNotificationsTest, AGameThatMayNotWriteTheDataFolderLeavesTheListAlone) {
    notes().Schedule("LuckyBox", 3600, "Your boxes are ready");
    const std::string before = Text(LocalNotifications::FilePath());
    for (bool otherGame : {true, false}) {
        Application::SetDataPathOverride((dataDir->path() / "elsewhere").string());
        PlayerPrefs::Reload();  // lets go of the folder
        int other = -1;
        if (otherGame) {
            other = ::open(dataDir->str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        } else {
            PlayerPrefs::SetReadOnly(true);
        }
        Application::SetDataPathOverride(dataDir->str());
        testing::internal::CaptureStderr();
        PlayerPrefs::Reload();
        Restart();
        notes().Schedule("Upgrade", 600, "Upgrade done");
        EXPECT_TRUE(notes().Cancel("LuckyBox"));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("the notification list not saved"), std::string::npos) << said;
        EXPECT_EQ(notes().entries().size(), 1u);  // kept in memory
        EXPECT_EQ(Text(LocalNotifications::FilePath()), before) << (otherGame ? "another game" : "read-only");
        if (other >= 0) ::close(other);
        PlayerPrefs::SetReadOnly(false);
    }
    // A store that cannot be read keeps only itself from being written over.
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("Stage", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::FailForTest(PlayerPrefs::Step::Read, EACCES);
    testing::internal::CaptureStderr();
    PlayerPrefs::Reload();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(PlayerPrefs::Status(), PlayerPrefs::LoadStatus::Unreadable);
    Restart();
    notes().Cancel("LuckyBox");
    PlayerPrefs::FailForTest(PlayerPrefs::Step::Read, 0);
    Restart();
    EXPECT_TRUE(notes().entries().empty());
}

// A FIFO in the list's place is not waited on: the game starts with no entries and says why.
TEST_F(LocalNotificationsTest, AListThatIsAFifoIsNotWaitedOn) {
    const std::string path = LocalNotifications::FilePath();
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    Restart();
    EXPECT_TRUE(notes().entries().empty());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot be read (not a regular file (a FIFO))"), std::string::npos) << said;
    std::filesystem::remove(path);
}

// Without a session bus a notification is a line on standard error.
TEST(DesktopNotifier, WithoutASessionBusWritesToStandardError) {
    const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(DesktopNotifier::HasSessionBus());
    testing::internal::CaptureStderr();
    DesktopNotifier::Show("Torvane", "Your boxes are ready");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Torvane: Your boxes are ready"), std::string::npos);
    if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
}

}  // namespace
