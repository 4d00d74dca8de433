/*
 * Maps table class names to factories in one compile-time list and keeps the tables made from it
 * in a static map. GetTable looks in the map first and runs the factory only on a miss; LoadAll
 * does the same for the whole list.
 */
#include "game/data/DataTable.h"

#include <array>

#include "engine/io/Resources.h"
#include "game/data/DataTableExp.h"
#include "game/data/DataTableLevel.h"
#include "game/data/DataTableMonster.h"
#include "game/data/DataTableSkill.h"
#include "game/data/DataTableSkillActive.h"
#include "game/data/DataTableStage.h"
#include "game/data/DataTableUpgrade.h"
#include "game/data/DataTableUserLevel.h"
#include "game/data/DataTableWeapon.h"
#include "game/data/DataTableWeaponScope.h"

namespace game {

namespace {
using Factory = std::unique_ptr<DataTableBase> (*)();

template <class T>
std::unique_ptr<DataTableBase> Make() {
    return std::make_unique<T>();
}

struct Entry {
    std::string_view className;
    Factory make;
};

// Expands the table classes into entries in the order given. That order is also the one of LoadAll
// and TableClassNames, and a class left out of the list below cannot be found by GetTable.
template <class... T>
constexpr std::array<Entry, sizeof...(T)> Entries() {
    return {Entry{T::kClassName, &Make<T>}...};
}

constexpr auto kTables =
    Entries<DataTableWeapon, DataTableWeaponScope, DataTableMonster, DataTableStage, DataTableLevel, DataTableExp,
            DataTableUserLevel, DataTableUpgrade, DataTableSkill, DataTableSkillActive>();
}  // namespace

// Built on first use, so it is ready even for a call made during static initialisation. The
// transparent std::less<> allows a lookup by string_view without building a string.
std::map<std::string, std::unique_ptr<DataTableBase>, std::less<>>& DataTable::tableDic() {
    static std::map<std::string, std::unique_ptr<DataTableBase>, std::less<>> tables;
    return tables;
}

DataTableBase* DataTable::GetTable(std::string_view typeName) {
    auto& tables = tableDic();
    if (auto it = tables.find(typeName); it != tables.end()) return it->second.get();
    for (const Entry& e : kTables) {
        if (e.className != typeName) continue;
        auto table = e.make();  // loads its file; a broken file throws before anything is kept
        return tables.emplace(std::string(typeName), std::move(table)).first->second.get();
    }
    return nullptr;
}

std::shared_ptr<engine::TextAsset> DataTable::GetTableXmlData(std::string_view fileName) {
    return engine::Resources::Load<engine::TextAsset>("Assetbundle/DataTable/" + std::string(fileName));
}

const std::vector<std::string_view>& DataTable::TableClassNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Entry& e : kTables) n.push_back(e.className);
        return n;
    }();
    return names;
}

void DataTable::LoadAll() {
    for (const Entry& e : kTables) GetTable(e.className);
}

// Destroys the tables, so pointers got from GetTable earlier, and rows reached through them, must
// not be used afterwards.
void DataTable::Clear() { tableDic().clear(); }

}  // namespace game
