/*
 * Isolates a benchmark's state by redirecting the process-wide data path to a temp folder before
 * reloading or resetting what was held from the old one.
 */
#include "bench/ScratchProfile.h"

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/FontAtlas.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"

namespace bench {

// The process id keeps parallel runs apart: "stage" in process 4242 gives
// torvane-bench-stage-4242.
ScratchProfile::ScratchProfile(const std::string& name, uint32_t seed)
    : data_(std::filesystem::temp_directory_path() / ("torvane-bench-" + name + "-" + std::to_string(::getpid()))) {
    // A killed run with the same process id may have left files here.
    std::filesystem::remove_all(data_);
    engine::Application::SetDataPathOverride(data_.string());
    engine::PlayerPrefs::Reload();
    game::UserInfo::ResetInstanceForTest();
    game::BalanceManager::ResetInstanceForTest();
    engine::Random::InitState(seed);
}

ScratchProfile::~ScratchProfile() {
    engine::Resources::Clear();
    engine::Application::SetDataPathOverride("");
    std::filesystem::remove_all(data_);
}

bool LoadDefaultFonts(engine::FontAtlas& font, benchmark::State& state) {
    std::string error;
    if (font.Load(engine::FontAtlas::DefaultFonts(), error)) return true;
    // This does not leave the benchmark function, so the caller must return on false.
    state.SkipWithError(error.c_str());
    return false;
}

}  // namespace bench
