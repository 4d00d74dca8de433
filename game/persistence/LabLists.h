#pragma once
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/persistence/LocalDataClass.h"
#include "game/persistence/WeaponInfo.h"

namespace game {

class DataTableWeapon;
class DataTableUpgrade;
class DataTableSkill;

// Loading, defaults and saving of the lab's three stored lists (secure keys "WeaponInfo",
// "UpgradeInfo", "SkillInfo"). The lab pages keep the loaded lists for the process.
//
// Loading: a stored list that parses is used as it stands (a weapon list saved before a new
// weapon was added keeps its old length). A list that does not parse is deleted and the
// default list built; absent text (or, for weapons, text without "code") gives the default
// list without deleting anything.
struct LabLists {
    using UpgradeInfo = LocalDataClass::UpgradeInfo;

    static constexpr size_t kStatCount = 4;   // HP, MagnetItem, Speed, Fist
    static constexpr size_t kSkillCount = 3;  // Rocket, Stimpack, Kick

    static std::vector<WeaponInfo> LoadWeaponList();
    static std::vector<UpgradeInfo> LoadUpgradeList();
    static std::vector<UpgradeInfo> LoadSkillList();

    // One entry per grade-1 weapon row in table order, owned when it costs nothing.
    static std::vector<WeaponInfo> DefaultWeaponList(const DataTableWeapon& table);
    // The first four upgrade rows and the first three skill rows, at grade 1.
    static std::vector<UpgradeInfo> DefaultUpgradeList(const DataTableUpgrade& table);
    static std::vector<UpgradeInfo> DefaultSkillList(const DataTableSkill& table);

    // Stat and skill lists are addressed by position, so a list shorter than its rows counts
    // as one that does not parse.
    static std::optional<std::vector<UpgradeInfo>> ParseStatList(std::string_view text);
    static std::optional<std::vector<UpgradeInfo>> ParseSkillList(std::string_view text);

    // Write the whole list to its key; no flush.
    static void SaveWeaponList(std::span<const WeaponInfo> list);
    static void SaveUpgradeList(std::span<const UpgradeInfo> list);
    static void SaveSkillList(std::span<const UpgradeInfo> list);
};

}  // namespace game
