#include "app/ValidateContent.h"

#include <cstdio>

#include <fmt/core.h>

#include "game/data/DataTableCheck.h"

namespace torvane::app {

int ValidateContent() {
    const game::DataTableCheck::Result result = game::DataTableCheck::Run();
    for (const auto& t : result.tables) fmt::print("{}: {} rows\n", t.fileName, t.rows);
    if (!result.ok()) {
        for (const std::string& f : result.faults) fmt::print(stderr, "{}\n", f);
        fmt::print(stderr, "content broken: {} fault{}\n", result.faults.size(), result.faults.size() == 1 ? "" : "s");
        return 1;
    }
    fmt::print("content ok: {} tables, {} rows\n", result.tables.size(), result.totalRows());
    return 0;
}

}  // namespace torvane::app
