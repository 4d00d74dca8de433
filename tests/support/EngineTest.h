#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"

namespace testing_support {

// A folder of its own under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// A headless engine on a manual clock, with a fresh data folder and preference store.
// Every suite that needs frames derives from it and steps them by hand.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances the clock by `dt` and runs one frame, `frames` times.
    void Step(double dt = 1.0 / 60.0, int frames = 1);
    // Runs frames of `dt` until `seconds` of clock time have passed.
    void RunFor(double seconds, double dt = 1.0 / 60.0);

    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<TempDir> dataDir;
};

// The repository's content folder, for tests that read shipped data.
std::string SourceContentDir();

}  // namespace testing_support
