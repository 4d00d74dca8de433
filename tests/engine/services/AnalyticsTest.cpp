/*
 * Checks that each analytics event becomes a line of JSON in a file, and that logging does not
 * throw or hang when that file cannot be written. The tests call LogEvent and then look at the
 * file FilePath names or at what went to standard error.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/Analytics.h"
#include "tests/support/EngineTest.h"

namespace {

class AnalyticsTest : public testing_support::EngineTest {};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineAppended) {
    engine::Analytics::LogEvent("Select", "Weapon", "Kestrel", "1", 0);
    engine::Analytics::LogEvent("User", "PlayMode", "Normal \"quoted\"\nline", "", 1);
    std::ifstream in(engine::Analytics::FilePath());
    std::vector<nlohmann::json> lines;
    // The line break inside the second event has to be written as an escape: a raw one would split
    // the event over two lines, and parse throws on half an object.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"category", "Select"},
                                        {"name", "Weapon"},
                                        {"param1", "Kestrel"},
                                        {"param2", "1"},
                                        {"value", 0}}));
    EXPECT_EQ(lines[1]["param1"], "Normal \"quoted\"\nline");
    EXPECT_EQ(lines[1]["value"], 1);
}

TEST_F(AnalyticsTest, BrokenTextIsKeptAndAnUnwritableFolderIsSurvived) {
    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text by default.
    // Only the line being valid JSON is checked, not what the byte turned into.
    engine::Analytics::LogEvent("User", std::string("bad\xff"), "", "", 0);
    std::ifstream in(engine::Analytics::FilePath());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_TRUE(nlohmann::json::accept(line));

    // Folders cannot be created under /proc, even by root, so the write fails whoever runs the
    // test.
    engine::Application::SetDataPathOverride("/proc/torvane-no-such-folder");
    EXPECT_NO_THROW(engine::Analytics::LogEvent("User", "PlayMode", "Normal", "", 1));
    engine::Application::SetDataPathOverride(dataDir->str());
}

// A FIFO or a folder in the file's place: the event is dropped with a message, never waited on.
TEST_F(AnalyticsTest, AFileThatIsNoRegularFileIsRefusedWithoutBlocking) {
    const std::string path = engine::Analytics::FilePath();
    for (bool fifo : {true, false}) {
        std::filesystem::remove_all(path);
        if (fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(path);
        testing::internal::CaptureStderr();
        // Nobody reads the FIFO, so a plain blocking open for writing would hang here.
        engine::Analytics::LogEvent("User", "PlayMode", "Normal", "", 1);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("analytics: cannot append to " + path), std::string::npos) << said;
    }
    std::filesystem::remove_all(path);
}

}  // namespace
