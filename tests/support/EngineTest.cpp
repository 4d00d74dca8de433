#include "tests/support/EngineTest.h"

#include <unistd.h>

#include <atomic>

#include "engine/io/ContentPaths.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/common/RunState.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() / ("torvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    dataDir = std::make_unique<TempDir>();
    engine::Application::SetDataPathOverride(dataDir->str());
    engine::SetContentDirectory(SourceContentDir());
    engine::PlayerPrefs::Reload();
    engine = std::make_unique<engine::Engine>(clock);
    // The frame count starts again, so a back key read in an earlier suite must not read again.
    engine::UITouchDispatcher::Reset();
    engine::Random::InitState(12345);
    // Each test starts a run of its own: stage, counters, the run's objects and spawn points.
    game::RunState::Current().Reset();
}

void EngineTest::TearDown() {
    engine.reset();
    engine::Resources::Clear();
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetDataPathOverride("");
    dataDir.reset();
}

void EngineTest::Step(double dt, int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.Advance(dt);
        engine->Step();
    }
}

void EngineTest::RunFor(double seconds, double dt) {
    // The 1e-9 slack absorbs rounding: from zero, ten steps of 0.1 sum to 0.9999999999999999,
    // which would otherwise trigger an eleventh frame for one second.
    double end = clock.Now() + seconds - 1e-9;
    while (clock.Now() < end) Step(dt);
}

std::string SourceContentDir() { return std::string(TORVANE_SOURCE_DIR) + "/content"; }

}  // namespace testing_support
