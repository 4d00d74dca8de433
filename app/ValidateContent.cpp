/*
 * Runs the content checks in one pass and turns what they find into printed lines and an exit
 * code. The faults gather in a single list, begun by the table check and passed by reference to
 * the text and settings checks, so one broken file does not hide faults in the next. Registration
 * comes after these, because the template, monster and weapon folder checks run only once it has
 * succeeded. A ContentError caught along the way becomes a line in that list instead of ending the
 * pass.
 */
#include "app/ValidateContent.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "content/ContentCheck.h"
#include "content/RegisterAll.h"
#include "engine/io/ContentError.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"
#include "engine/platform/InputMap.h"
#include "engine/ui/Localization.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableCheck.h"
#include "game/data/DataTableWeapon.h"
#include "game/common/LocalTexts.h"
#include "game/persistence/SecureStoreConfig.h"
#include "game/platform/LinkSettings.h"

namespace torvane::app {

namespace {
// Every text in all four languages, and an explanation for every weapon folder.
void CheckLocalization(std::vector<std::string>& faults, int& keys) {
    // This path only labels the fault lines; the load below uses its own resource path, without
    // the extension.
    const std::string file = "DataTable/Localization.csv";
    auto text = engine::Resources::Load<engine::TextAsset>("Assetbundle/DataTable/Localization");
    if (!text) {
        faults.push_back(file + ": missing");
        return;
    }
    // Optional so that the table can be filled inside the try and still be used after it.
    std::optional<engine::LocalizationTable> table;
    try {
        table = engine::LocalizationTable::FromCsv(text->text, file);
    } catch (const engine::ContentError& e) {
        faults.push_back(e.what());
        return;
    }
    // Set only once the table has parsed; on the earlier returns the caller's 0 stands.
    keys = int(table->entries().size());
    for (std::string_view language : game::kTextLanguages)
        if (table->LanguageIndex(language) < 0) faults.push_back(fmt::format("{}: no {} column", file, language));
    for (const std::string& m : table->MissingTexts()) faults.push_back(fmt::format("{}: no text for {}", file, m));
    const game::DataTableWeapon* weapons = nullptr;
    try {
        weapons = game::DataTable::GetTable<game::DataTableWeapon>();
    } catch (const engine::ContentError&) {
        return;  // a weapon table that does not load is the table check's to report
    }
    if (!weapons) return;
    for (const auto& row : weapons->GetRows<game::DataTableWeapon::Row>()) {
        // Rows may share a folder, so the search below keeps a missing key to one line: two rows
        // with folder "Rifle" and no Explain_Rifle add one fault, not two.
        std::string key = "Explain_" + row.forder_name();
        if (!table->entries().contains(key) &&
            std::find(faults.begin(), faults.end(), file + ": no " + key) == faults.end())
            faults.push_back(file + ": no " + key);
    }
}
// The settings files the game reads at start: the input map (which falls back to the built-in
// keys when broken, so only here does a fault show), the web addresses and the secure store's settings.
void CheckSettings(std::vector<std::string>& faults) {
    const std::string input = std::string(engine::kSettingsFolder) + "/input.json";
    std::ifstream in(engine::ContentDirectory() + "/" + input, std::ios::binary);
    if (!in) {
        faults.push_back(input + ": missing");
    } else {
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        // Two kinds of fault come back: no map at all, with the reason in error, or a usable map
        // that carries a separate gamepadError.
        auto map = engine::InputMap::Parse(text, error);
        if (!map)
            faults.push_back(input + ": " + error);
        else if (!map->gamepadError.empty())
            faults.push_back(input + ": " + map->gamepadError);
    }
    // Called for the ContentError it may throw; the result is not used. The store settings get
    // their own try, so a fault here does not skip them.
    try {
        game::LinkSettings::instance();
    } catch (const engine::ContentError& e) {
        faults.push_back(e.what());
    }
    try {
        game::SecureStoreConfig::LoadFile(engine::ContentDirectory() + "/" + std::string(engine::kSettingsFolder) +
                                          "/secure-store.json");
    } catch (const engine::ContentError& e) {
        faults.push_back(e.what());
    }
}
}  // namespace

int ValidateContent() {
    game::DataTableCheck::Result result = game::DataTableCheck::Run();
    int keys = 0;
    CheckLocalization(result.faults, keys);
    CheckSettings(result.faults);
    int jsonFiles = 0;
    for (std::string& f : content::CheckAnimationFiles(jsonFiles)) result.faults.push_back(std::move(f));
    // One try covers all four calls: if registration throws, the three checks after it are
    // skipped.
    try {
        content::RegisterAll();
        for (std::string& f : content::CheckStageTemplates()) result.faults.push_back(std::move(f));
        for (std::string& f : content::CheckMonsterTemplates()) result.faults.push_back(std::move(f));
        for (std::string& f : content::CheckWeaponFolders()) result.faults.push_back(std::move(f));
    } catch (const engine::ContentError& e) {
        // A file registration refuses is one already named above; the templates wait for it.
        if (std::find(result.faults.begin(), result.faults.end(), e.what()) == result.faults.end())
            result.faults.push_back(e.what());
    }
    // Row counts go to stdout even when there are faults, while the faults and their total go to
    // stderr.
    for (const auto& t : result.tables) fmt::print("{}: {} rows\n", t.fileName, t.rows);
    if (!result.ok()) {
        for (const std::string& f : result.faults) fmt::print(stderr, "{}\n", f);
        fmt::print(stderr, "content broken: {} fault{}\n", result.faults.size(), result.faults.size() == 1 ? "" : "s");
        return 1;
    }
    fmt::print(
        "content ok: {} tables, {} rows, {} localised texts, {} animation files, the settings, every template "
        "the stages name, every monster's template, controller, materials and sounds, every weapon folder\n",
        result.tables.size(), result.totalRows(), keys, jsonFiles);
    return 0;
}

}  // namespace torvane::app
