#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataTableBase.h"

namespace engine {
struct TextAsset;
}

namespace game {

// The registry of tables: each table is created (and its file parsed) on its first request
// and lives until the process ends. Main thread only.
class DataTable {
public:
    // The table of class `typeName` ("DataTableWeapon"); nullptr for a name that is no table
    // class. Broken or missing files throw engine::ContentError and leave nothing registered,
    // so a later request tries again.
    static DataTableBase* GetTable(std::string_view typeName);
    template <class T>
    static T* GetTable() {
        return static_cast<T*>(GetTable(T::kClassName));
    }

    // The text resource "Assetbundle/DataTable/<fileName>" (content/DataTable/<fileName>.xml), or
    // nullptr when there is none.
    static std::shared_ptr<engine::TextAsset> GetTableXmlData(std::string_view fileName);

    // Loads every table not loaded yet, so none is parsed in the middle of a battle.
    static void LoadAll();

    // The class names of every table, in a fixed order (weapon first).
    static const std::vector<std::string_view>& TableClassNames();

    // Forgets every loaded table (tests and tools that swap the content folder).
    static void Clear();

    // Class name -> the single instance.
    static std::map<std::string, std::unique_ptr<DataTableBase>, std::less<>>& tableDic();
};

}  // namespace game
