// Arbitrary bytes as every table file: loading and checking may report broken content, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/Resources.h"
#include "fuzz/FuzzContent.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableCheck.h"
#include "game/data/DataTableLevel.h"
#include "game/data/DataTableStage.h"
#include "game/data/DataTableUserLevel.h"
#include "game/data/DataTableWeapon.h"

using fuzz::Tolerate;

// Puts the same input behind all ten table paths, then runs the table checks and a few typed
// lookups over whatever loaded. Only ContentError is swallowed, so any other exception ends the
// run as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto text = fuzz::BytesAsText(data, size);
    // The fuzzer calls this function repeatedly in one process, so resources and tables kept from
    // the previous input must go before the new text is registered.
    engine::Resources::Clear();
    game::DataTable::Clear();
    for (const char* file :
         {"weapon", "weaponscope", "monster", "stage", "level", "exp", "userlevel", "upgrade", "skill", "skillactive"})
        engine::Resources::Register<engine::TextAsset>(std::string("Assetbundle/DataTable/") + file,
                                                       [text] { return text; });

    // Called outside Tolerate, so a ContentError leaving it would count as a failure too.
    game::DataTableCheck::Run();
    Tolerate([] { game::DataTableCheck::RequireForRun(); });
    Tolerate([] {
        auto* weapons = game::DataTable::GetTable<game::DataTableWeapon>();
        weapons->ReplaceCodeToName("AR_A01,Near_Fist");
        // Each row has its own guard: one refused fire interval does not end the walk.
        for (const auto& row : weapons->GetRows<game::DataTableWeapon::Row>())
            Tolerate([&] { (void)row.fire_interval(); });
    });
    Tolerate([] {
        auto* level = game::DataTable::GetTable<game::DataTableLevel>();
        auto* user = game::DataTable::GetTable<game::DataTableUserLevel>();
        int now = 0, max = 0;
        // Experience below zero, around zero, ordinary, and 1 << 30 (1073741824), still within a
        // 32-bit int. Separate guards let the second lookup run when the first throws.
        for (int e : {-1, 0, 1, 100, 1 << 30}) {
            Tolerate([&] { level->GetLevel(e); });
            Tolerate([&] { user->GetDisplayableExp(e, now, max); });
        }
    });
    return 0;
}
