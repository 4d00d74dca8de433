#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/LocalDataClass.h"
#include "game/persistence/WeaponInfo.h"

namespace game {

// The JSON form of the lab's stored lists: one array without white space, each element an
// object with the record's fields by name in field order. Readers take any valid JSON of that
// shape (members in any order, extra members ignored) and refuse everything else.
struct LabListJson {
    static std::string ToJson(std::span<const WeaponInfo> list);
    static std::string ToJson(std::span<const LocalDataClass::UpgradeInfo> list);
    static std::optional<std::vector<WeaponInfo>> ParseWeaponList(std::string_view text);
    static std::optional<std::vector<LocalDataClass::UpgradeInfo>> ParseUpgradeList(std::string_view text);
};

}  // namespace game
