#include <filesystem>
#include <fstream>

#include "engine/io/PlayerPrefs.h"
#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Prefs : public testing_support::EngineTest {
protected:
    std::string file() const { return PlayerPrefs::FilePath(); }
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
    ASSERT_TRUE(PlayerPrefs::WriteTempForTest());  // the process dies here
    ASSERT_TRUE(fs::exists(file() + ".tmp"));
    PlayerPrefs::Reload();  // next start
    EXPECT_EQ(PlayerPrefs::GetInt("Stage"), 3);
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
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
    struct Case { const char* name; std::string bytes; };
    std::string flipped = good;
    flipped[flipped.find("9")] = '8';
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
    EXPECT_FALSE(PlayerPrefs::LoadFoundDamage());
    { std::ofstream(file(), std::ios::binary) << "not a store"; }
    testing::internal::CaptureStderr();
    PlayerPrefs::Reload();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
    EXPECT_TRUE(PlayerPrefs::LoadFoundDamage());
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_FALSE(fs::exists(file() + ".damaged"));
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::SetReadOnly(false);
}

}  // namespace
