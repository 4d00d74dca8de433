/*
 * Gives typed access to the scope settings, whose rows are loaded when the table is constructed.
 * TypeColumns fills the members from the named columns, and the accessors read them back.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/DataTableBase.h"

namespace game {

// Zoomed view settings per weapon name (file "weaponscope", key column "name").
// A weapon without a row here cannot zoom.
class DataTableWeaponScope : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableWeaponScope";
    static constexpr std::string_view kFileName = "weaponscope";

    class Row : public RowBase {
    public:
        const std::string& name() const { return name_; }
        // Returned as stored text; the reference lasts only as long as this row.
        const std::string& custom_scope() const { return custom_scope_; }
        int fov() const { return Get(fov_, "fov"); }
        // This is the scope table's own "accuracy" column, separate from the weapon table's column
        // of the same name.
        int accuracy() const { return Get(accuracy_, "accuracy"); }
        int first_fov() const { return Get(first_fov_, "first_fov"); }

    protected:
        void TypeColumns() override {
            name_ = Text("name");
            custom_scope_ = Text("custom_scope");
            fov_ = Int("fov");
            accuracy_ = Int("accuracy");
            first_fov_ = Int("first_fov");
        }

    private:
        std::string name_, custom_scope_;
        // These three are read through Get with their column names, unlike the strings above.
        IntCell fov_, accuracy_, first_fov_;
    };

    DataTableWeaponScope() { LoadTable<Row>(kFileName); }
};

}  // namespace game
