#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/PrefsFile.h"
#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What is at a path, down to the bytes: to show that nothing there was touched.
std::string Snapshot(const fs::path& p) {
    auto st = fs::symlink_status(p);
    if (fs::is_symlink(st)) return "link to " + fs::read_symlink(p).string();
    if (fs::is_fifo(st)) return "fifo";
    if (fs::is_directory(st)) {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(p))
            names.push_back(e.path().filename().string() + "=" + Snapshot(e.path()));
        std::sort(names.begin(), names.end());
        std::string out = "folder";
        for (auto& n : names) out += " " + n;
        return out;
    }
    return fs::is_regular_file(st) ? "file " + Bytes(p) : "nothing";
}

// The data folder's entries other than the store itself (temporary and set-aside files).
std::vector<std::string> OtherFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != "prefs.dat") names.push_back(e.path().filename().string());
    return names;
}

class Prefs : public testing_support::EngineTest {
protected:
    void TearDown() override {
        for (auto step : {PlayerPrefs::Step::Read, PlayerPrefs::Step::Write, PlayerPrefs::Step::SyncFolder})
            PlayerPrefs::FailForTest(step, 0);
        EngineTest::TearDown();
    }
    std::string file() const { return PlayerPrefs::FilePath(); }
    // Reloads and returns what the store said on standard error.
    static std::string ReloadSaying() {
        testing::internal::CaptureStderr();
        PlayerPrefs::Reload();
        return testing::internal::GetCapturedStderr();
    }
    // Saves, expecting the store to refuse or fail; returns what it said.
    static std::string FailedSaveSaying() {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(PlayerPrefs::Save());
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(Prefs, TypedEntriesSurviveSaveAndReload) {
    PlayerPrefs::SetInt("Gold", 100000);
    PlayerPrefs::SetFloat("Volume", 0.25f);
    std::string odd("line\nbreak and \0 zero", 21);
    PlayerPrefs::SetString("Odd key\nwith newline", odd);
    PlayerPrefs::SetString("Empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 100000);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("Odd key\nwith newline"), odd);
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    // Missing keys and keys of another type read as the default.
    EXPECT_EQ(PlayerPrefs::GetInt("Missing", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("Volume", -1), -1);
    PlayerPrefs::DeleteKey("Gold");
    EXPECT_FALSE(PlayerPrefs::HasKey("Gold"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Volume"));
}

TEST_F(Prefs, CrashBetweenWritingAndRenamingKeepsTheOldStore) {
    PlayerPrefs::SetInt("Stage", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("Stage", 4);
    // Each save writes a file of its own name, so two saves never share one.
    const std::string first = PlayerPrefs::WriteTempForTest();
    const std::string second = PlayerPrefs::WriteTempForTest();  // the process dies here
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(OtherFiles(dataDir->path()).size(), 2u);
    PlayerPrefs::Reload();  // next start
    EXPECT_EQ(PlayerPrefs::GetInt("Stage"), 3);
    EXPECT_TRUE(OtherFiles(dataDir->path()).empty());
    PlayerPrefs::SetInt("Stage", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Stage"), 5);
}

TEST_F(Prefs, DamagedFileIsSetAsideAndTheGameStartsEmpty) {
    PlayerPrefs::SetInt("Stage", 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string good;
    {
        std::ifstream in(file(), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string flipped = good;
    flipped[flipped.find('9')] = '8';
    for (const Case& c : {Case{"truncated", good.substr(0, good.size() / 2)}, Case{"edited", flipped},
                          Case{"garbage", std::string("\x01\x02 not a store")}, Case{"empty", std::string()}}) {
        SCOPED_TRACE(c.name);
        for (auto& e : fs::directory_iterator(dataDir->path())) fs::remove(e.path());
        { std::ofstream(file(), std::ios::binary) << c.bytes; }
        testing::internal::CaptureStderr();
        PlayerPrefs::Reload();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(PlayerPrefs::HasKey("Stage"));
        EXPECT_NE(err.find("damaged"), std::string::npos);
        EXPECT_TRUE(fs::exists(file() + ".damaged"));  // kept for the player, not lost
        EXPECT_FALSE(fs::exists(file()));
        PlayerPrefs::SetInt("Stage", 1);  // and the store works again
        EXPECT_TRUE(PlayerPrefs::Save());
    }
}

// Support tools inspect a player's store: a damaged file stays where it is and says so.
TEST_F(Prefs, ReadOnlyLoadOfADamagedFileKeepsItAndSaysSo) {
    PlayerPrefs::SetInt("Stage", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetReadOnly(true);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::Status(), PlayerPrefs::LoadStatus::Read);
    { std::ofstream(file(), std::ios::binary) << "not a store"; }
    testing::internal::CaptureStderr();
    PlayerPrefs::Reload();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
    EXPECT_EQ(PlayerPrefs::Status(), PlayerPrefs::LoadStatus::Damaged);
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_FALSE(fs::exists(file() + ".damaged"));
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::SetReadOnly(false);
}

// A store that is there but cannot be read may hold the player's progress: it is reported,
// left exactly as it was, and never saved over. None of these may block or fill memory.
TEST_F(Prefs, UnreadableStoreIsKeptAsItWasAndNeverSavedOver) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* error;
    } cases[] = {
        {"a folder in its place",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
             std::ofstream(f / "keep") << "x";
         },
         "Is a directory"},
        {"a read error", [](const fs::path&) { PlayerPrefs::FailForTest(PlayerPrefs::Step::Read, EIO); },
         "Input/output error"},
        {"a FIFO in its place",
         [](const fs::path& f) {
             fs::remove(f);
             ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0);
         },
         "FIFO"},
        {"a link to an endless device",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_symlink("/dev/zero", f);
         },
         "device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt("Stage", 7);
        ASSERT_TRUE(PlayerPrefs::Save());
        c.make(file());
        const std::string before = Snapshot(file());
        ::alarm(10);  // a blocking open would hang here: fail instead
        std::string said = ReloadSaying();
        ::alarm(0);
        EXPECT_EQ(PlayerPrefs::Status(), PlayerPrefs::LoadStatus::Unreadable);
        EXPECT_NE(said.find(file()), std::string::npos) << said;
        EXPECT_NE(said.find(c.error), std::string::npos) << said;
        PlayerPrefs::SetInt("Stage", 1);
        said = FailedSaveSaying();
        EXPECT_NE(said.find("not saved"), std::string::npos) << said;
        EXPECT_EQ(Snapshot(file()), before);
        EXPECT_TRUE(OtherFiles(dataDir->path()).empty());  // nothing set aside, no new file
        PlayerPrefs::FailForTest(PlayerPrefs::Step::Read, 0);
        fs::remove_all(file());
        PlayerPrefs::Reload();
    }
}

// The mode case needs an ordinary user: permissions do not stop root.
TEST_F(Prefs, StoreWithoutReadPermissionIsKeptAsItWas) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root";
    PlayerPrefs::SetInt("Stage", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = Bytes(file());
    fs::permissions(file(), fs::perms::none);
    EXPECT_NE(ReloadSaying().find("Permission denied"), std::string::npos);
    EXPECT_EQ(PlayerPrefs::Status(), PlayerPrefs::LoadStatus::Unreadable);
    EXPECT_FALSE(PlayerPrefs::Save());
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Bytes(file()), before);
}

// A genuine store beyond the size cap is refused as damaged, and no save writes one.
TEST_F(Prefs, StoreBeyondTheSizeCapIsDamaged) {
    const std::string big(size_t(16) << 20, 'x');
    { std::ofstream(file(), std::ios::binary) << PrefsFile::Serialize({{"Big", big}}); }
    const std::string said = ReloadSaying();
    EXPECT_NE(said.find("damaged (larger than 16 MiB)"), std::string::npos) << said;
    EXPECT_EQ(PlayerPrefs::Status(), PlayerPrefs::LoadStatus::Damaged);
    EXPECT_TRUE(fs::exists(file() + ".damaged"));
    PlayerPrefs::SetString("Big", big);
    EXPECT_NE(FailedSaveSaying().find("too large"), std::string::npos);
    EXPECT_FALSE(fs::exists(file()));
}

// Two games on one data folder: the second reads the store but neither saves over it nor
// touches the first one's unfinished save.
TEST_F(Prefs, SecondGameOnALockedFolderSavesNothing) {
    PlayerPrefs::SetInt("Stage", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = Bytes(file());
    Application::SetDataPathOverride((dataDir->path() / "elsewhere").string());
    PlayerPrefs::Reload();  // lets go of the folder
    // Another open of the folder conflicts with the store's own, as another process's would.
    int other = ::open(dataDir->str().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    const fs::path theirs = dataDir->path() / "prefs.dat.tmp-theirs";
    std::ofstream(theirs) << "half a save";

    Application::SetDataPathOverride(dataDir->str());
    std::string said = ReloadSaying();
    EXPECT_NE(said.find("in use by another running game"), std::string::npos) << said;
    EXPECT_EQ(PlayerPrefs::GetInt("Stage"), 3);
    PlayerPrefs::SetInt("Stage", 4);
    said = FailedSaveSaying();
    EXPECT_NE(said.find("progress not saved"), std::string::npos) << said;
    EXPECT_EQ(Bytes(file()), before);
    EXPECT_EQ(OtherFiles(dataDir->path()), std::vector<std::string>{"prefs.dat.tmp-theirs"});

    ::close(other);  // the other game quits
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("Stage", 4);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(theirs));
}

// Two games started before their data folder existed: the one that saves second never read the
// other's store and must not replace it.
TEST_F(Prefs, StoreSavedByAnotherGameSinceAFreshStartIsKept) {
    const fs::path fresh = dataDir->path() / "fresh";
    Application::SetDataPathOverride(fresh.string());
    PlayerPrefs::Reload();
    ASSERT_EQ(PlayerPrefs::Status(), PlayerPrefs::LoadStatus::NoFile);
    PlayerPrefs::SetInt("Stage", 2);
    fs::create_directory(fresh);
    const std::string theirs = PrefsFile::Serialize({{"Stage", 9}});
    std::ofstream(fresh / "prefs.dat", std::ios::binary) << theirs;  // the other game saved and quit

    std::string said = FailedSaveSaying();
    EXPECT_NE(said.find("saved by another game"), std::string::npos) << said;
    EXPECT_EQ(Bytes(fresh / "prefs.dat"), theirs);
    said = FailedSaveSaying();  // and every later save
    EXPECT_NE(said.find("progress not saved"), std::string::npos) << said;

    // Without another game, the first save makes the folder and the store.
    const fs::path other = dataDir->path() / "other";
    Application::SetDataPathOverride(other.string());
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("Stage", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("Stage", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Stage"), 3);
}

TEST_F(Prefs, FailedWriteOrFolderFlushIsReported) {
    PlayerPrefs::SetInt("Stage", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = Bytes(file());
    PlayerPrefs::SetInt("Stage", 4);
    PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, ENOSPC);
    std::string said = FailedSaveSaying();
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
    EXPECT_EQ(Bytes(file()), before);
    EXPECT_TRUE(OtherFiles(dataDir->path()).empty());

    PlayerPrefs::FailForTest(PlayerPrefs::Step::Write, 0);
    PlayerPrefs::FailForTest(PlayerPrefs::Step::SyncFolder, EIO);
    said = FailedSaveSaying();  // written, but not known to last
    EXPECT_NE(said.find("could not be flushed to disk (Input/output error)"), std::string::npos) << said;
    PlayerPrefs::FailForTest(PlayerPrefs::Step::SyncFolder, 0);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("Stage"), 4);
}

}  // namespace
