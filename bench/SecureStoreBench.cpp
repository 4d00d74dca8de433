#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/persistence/LabListJson.h"
#include "game/persistence/SecurityPlayerPrefs.h"

namespace {

// An in-memory store (a data folder that does not exist; nothing is saved).
void UseScratchStore() { engine::Application::SetDataPathOverride("/nonexistent-torvane-bench"); }

// A weapon list the size of a full lab (about 3 KB of JSON).
std::string FullWeaponList() {
    std::vector<game::WeaponInfo> list;
    for (int i = 0; i < 80; ++i) list.push_back({"WEAPON_" + std::to_string(i) + "_A01", i % 3 == 0});
    return game::LabListJson::ToJson(list);
}

void BM_SecureWriteList(benchmark::State& state) {
    UseScratchStore();
    const std::string list = FullWeaponList();
    for (auto _ : state) game::SecurityPlayerPrefs::SetString("WeaponInfo", list);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}
BENCHMARK(BM_SecureWriteList);

void BM_SecureReadList(benchmark::State& state) {
    UseScratchStore();
    const std::string list = FullWeaponList();
    game::SecurityPlayerPrefs::SetString("WeaponInfo", list);
    for (auto _ : state) {
        auto parsed = game::LabListJson::ParseWeaponList(game::SecurityPlayerPrefs::GetString("WeaponInfo"));
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(list.size()));
}
BENCHMARK(BM_SecureReadList);

// Currencies are read from the store every time they are shown.
void BM_SecureReadGold(benchmark::State& state) {
    UseScratchStore();
    game::SecurityPlayerPrefs::SetLong("EXP", 123456789012LL);
    for (auto _ : state) benchmark::DoNotOptimize(game::SecurityPlayerPrefs::GetLong("EXP", 0));
}
BENCHMARK(BM_SecureReadGold);

}  // namespace
