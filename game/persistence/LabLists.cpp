/*
 * Loads the lab's three stored lists, falling back to lists built from the data tables, and saves
 * them as JSON through SecurityPlayerPrefs. The three loaders share the Load template and differ
 * in key, in the test for text worth parsing, in parser and in default. A default list is returned
 * without being stored; it reaches the preferences only through a later save.
 */
#include "game/persistence/LabLists.h"

#include <string>

#include "game/data/DataTable.h"
#include "game/data/DataTableSkill.h"
#include "game/data/DataTableUpgrade.h"
#include "game/data/DataTableWeapon.h"
#include "game/persistence/LabListJson.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"

namespace game {

namespace {
// Only a short list is refused; surplus entries are kept.
std::optional<std::vector<LabLists::UpgradeInfo>> ParseAtLeast(std::string_view text, size_t count) {
    auto list = LabListJson::ParseUpgradeList(text);
    if (!list || list->size() < count) return std::nullopt;
    return list;
}

// The stored list under `key`, or the default one; `usable` decides whether stored text is
// worth parsing at all.
template <class List, class Usable, class Parse, class MakeDefault>
List Load(std::string_view key, Usable usable, Parse parse, MakeDefault makeDefault) {
    std::string text = SecurityPlayerPrefs::GetString(key);
    if (usable(text)) {
        if (auto list = parse(text)) return std::move(*list);
        // Only text that passed `usable` and then failed to parse is deleted.
        SecurityPlayerPrefs::DeleteKey(key);
    }
    return makeDefault();
}

bool NonEmpty(const std::string& text) { return !text.empty(); }
}  // namespace

std::optional<std::vector<LabLists::UpgradeInfo>> LabLists::ParseStatList(std::string_view text) {
    return ParseAtLeast(text, kStatCount);
}

std::optional<std::vector<LabLists::UpgradeInfo>> LabLists::ParseSkillList(std::string_view text) {
    return ParseAtLeast(text, kSkillCount);
}

std::vector<WeaponInfo> LabLists::DefaultWeaponList(const DataTableWeapon& table) {
    std::vector<WeaponInfo> out;
    // Later grades of a weapon get no entry. A rating 1 row costing 0 is listed as owned, one
    // costing 500 as not owned, and a rating 2 row is skipped.
    for (const auto& row : table.GetRows<DataTableWeapon::Row>())
        if (row.rating() == 1) out.push_back({row.code(), row.cost() == 0});
    return out;
}

std::vector<LabLists::UpgradeInfo> LabLists::DefaultUpgradeList(const DataTableUpgrade& table) {
    std::vector<UpgradeInfo> out;
    // Entry i comes from row i, which access by position depends on. The second bound keeps a
    // table of fewer than four rows from being read past its end.
    for (int i = 0; i < int(kStatCount) && i < table.GetCount(); ++i)
        out.push_back({table.GetRow<DataTableUpgrade::Row>(i)->name(), 1});
    return out;
}

std::vector<LabLists::UpgradeInfo> LabLists::DefaultSkillList(const DataTableSkill& table) {
    std::vector<UpgradeInfo> out;
    for (int i = 0; i < int(kSkillCount) && i < table.GetCount(); ++i)
        out.push_back({table.GetRow<DataTableSkill::Row>(i)->name(), 1});
    return out;
}

std::vector<WeaponInfo> LabLists::LoadWeaponList() {
    // Stored "[]" lacks "code", so it yields the default list and stays in place; the same text
    // under the stat or skill key is too short and is deleted. The table is looked up only when
    // the default is needed, and must be available then.
    return Load<std::vector<WeaponInfo>>(
        PrefsKey::WeaponInfo,
        [](const std::string& text) { return !text.empty() && text.find("code") != std::string::npos; },
        LabListJson::ParseWeaponList, [] { return DefaultWeaponList(*DataTable::GetTable<DataTableWeapon>()); });
}

std::vector<LabLists::UpgradeInfo> LabLists::LoadUpgradeList() {
    return Load<std::vector<UpgradeInfo>>(PrefsKey::UpgradeInfo, NonEmpty, ParseStatList,
                                          [] { return DefaultUpgradeList(*DataTable::GetTable<DataTableUpgrade>()); });
}

std::vector<LabLists::UpgradeInfo> LabLists::LoadSkillList() {
    return Load<std::vector<UpgradeInfo>>(PrefsKey::SkillInfo, NonEmpty, ParseSkillList,
                                          [] { return DefaultSkillList(*DataTable::GetTable<DataTableSkill>()); });
}

void LabLists::SaveWeaponList(std::span<const WeaponInfo> list) {
    SecurityPlayerPrefs::SetString(PrefsKey::WeaponInfo, LabListJson::ToJson(list));
}

// Replaces the stored value as a whole, so pass the complete list: one saved with three stats
// instead of four is deleted by the next load.
void LabLists::SaveUpgradeList(std::span<const UpgradeInfo> list) {
    SecurityPlayerPrefs::SetString(PrefsKey::UpgradeInfo, LabListJson::ToJson(list));
}

// The same holds here, with three skills as the minimum.
void LabLists::SaveSkillList(std::span<const UpgradeInfo> list) {
    SecurityPlayerPrefs::SetString(PrefsKey::SkillInfo, LabListJson::ToJson(list));
}

}  // namespace game
