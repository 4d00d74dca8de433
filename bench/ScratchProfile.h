#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

namespace engine {
class FontAtlas;
}

namespace bench {

// A fresh data folder of its own for one benchmark: an empty preference store, a new profile and
// balance, the random generator seeded. Declared before the engine, so the resources it leaves
// are cleared and the folder removed once the engine has gone.
class ScratchProfile {
public:
    ScratchProfile(const std::string& name, uint32_t seed);
    ~ScratchProfile();
    ScratchProfile(const ScratchProfile&) = delete;
    ScratchProfile& operator=(const ScratchProfile&) = delete;

private:
    std::filesystem::path data_;
};

// The game's fonts for a widget pass; false (the benchmark skipped with the reason) when missing.
bool LoadDefaultFonts(engine::FontAtlas& font, benchmark::State& state);

}  // namespace bench
