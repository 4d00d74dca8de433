#include <algorithm>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "app/Options.h"
#include "engine/io/ContentError.h"
#include "engine/io/PlayerPrefs.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableWeapon.h"
#include "game/persistence/SecureStoreDump.h"

namespace torvane::app {

namespace {
// Every weapon name of the weapon table in file order, for the per-weapon timer keys. Without
// the table the dump still runs; those timers then show as unknown.
std::vector<std::string> WeaponNames() {
    std::vector<std::string> names;
    try {
        const auto* table = game::DataTable::GetTable<game::DataTableWeapon>();
        for (const auto& row : table->GetRows<game::DataTableWeapon::Row>())
            if (std::find(names.begin(), names.end(), row.name()) == names.end()) names.push_back(row.name());
    } catch (const engine::ContentError& e) {
        fmt::print(stderr, "torvane: warning: {}; weapon upgrade timers are listed as unknown\n", e.what());
    }
    return names;
}

int PrintSaveDump(const std::vector<std::string>& weaponNames) {
    const std::string file = engine::PlayerPrefs::FilePath();
    switch (engine::PlayerPrefs::Status()) {
        case engine::PlayerPrefs::LoadStatus::NoFile:
            fmt::print(stderr, "torvane: no saved progress at {}\n", file);
            return 1;
        case engine::PlayerPrefs::LoadStatus::Damaged:
        case engine::PlayerPrefs::LoadStatus::Unreadable:
            // Already reported by the store; an empty dump would pass for an empty store.
            fmt::print(stderr, "torvane: the saved progress at {} cannot be read; nothing to dump\n", file);
            return 1;
        case engine::PlayerPrefs::LoadStatus::Read: break;
    }
    try {
        fmt::print("{}\n", game::SecureStoreDump::ToJson(weaponNames));
    } catch (const engine::ContentError& e) {
        fmt::print(stderr, "torvane: {}\n", e.what());
        return 1;
    }
    return 0;
}
}  // namespace

int RunSaveDump(const Options&) {
    // A support tool: the player's files stay exactly as they are.
    engine::PlayerPrefs::SetReadOnly(true);
    return PrintSaveDump(WeaponNames());
}

}  // namespace torvane::app
