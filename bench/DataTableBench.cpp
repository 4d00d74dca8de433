#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocCounter.h"
#include "engine/io/Resources.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableWeapon.h"

namespace {

// Parsing and typing every shipped table, as the first requests of a run do. With range(0) = 1
// the files are read from disk each time too; with 0 their text comes from the resource cache.
void BM_LoadAllTables(benchmark::State& state) {
    const bool fromDisk = state.range(0) != 0;
    int rows = 0;
    for (auto _ : state) {
        game::DataTable::Clear();
        if (fromDisk) engine::Resources::UnloadUnusedAssets();
        rows = 0;
        for (std::string_view name : game::DataTable::TableClassNames())
            rows += game::DataTable::GetTable(name)->GetCount();
    }
    state.counters["rows"] = rows;
    game::DataTable::Clear();
}
BENCHMARK(BM_LoadAllTables)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The common weapon lookup: a row by its code (a linear scan in file order).
void BM_WeaponKeyLookup(benchmark::State& state) {
    auto* weapons = game::DataTable::GetTable<game::DataTableWeapon>();
    const int at = int(state.range(0)) < weapons->GetCount() ? int(state.range(0)) : weapons->GetCount() - 1;
    const std::string code = weapons->GetRow<game::DataTableWeapon::Row>(at)->code();
    uint64_t allocs = 0;
    int64_t lookups = 0;
    for (auto _ : state) {
        uint64_t before = bench::AllocationCount();
        auto* row = weapons->GetRow<game::DataTableWeapon::Row>("code", code);
        allocs += bench::AllocationCount() - before;
        ++lookups;
        benchmark::DoNotOptimize(row);
    }
    state.counters["heap_allocs_per_lookup"] = double(allocs) / double(lookups ? lookups : 1);
    state.SetLabel(code);
}
BENCHMARK(BM_WeaponKeyLookup)->Arg(0)->Arg(60)->Arg(121);

}  // namespace
