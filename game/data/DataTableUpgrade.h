#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataTableBase.h"

namespace game {

// Player-stat upgrades (file "upgrade"): one row per stat, in the order of Type, each with the
// value at every grade and the Gold price of every grade step.
class DataTableUpgrade : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableUpgrade";
    static constexpr std::string_view kFileName = "upgrade";

    enum Type : int { HP = 0, MagnetItem = 1, Speed = 2, Fist = 3, MAX = 4 };

    class Row : public RowBase {
    public:
        const std::string& name() const { return name_; }
        const std::string& value() const { return value_; }
        const std::string& cost() const { return cost_; }

        // `value` split at "," (no trimming of the list, empty items kept), every item converted;
        // one bad item fails the whole call with ContentError. Each call builds a new array.
        std::vector<int> ValueArray() const;
        std::vector<float> ValueArrayFloat() const;
        std::vector<int> CostArray() const;

    protected:
        void TypeColumns() override {
            name_ = Text("name");
            value_ = Text("value");
            cost_ = Text("cost");
        }

    private:
        std::string name_, value_, cost_;
    };

    DataTableUpgrade() { LoadTable<Row>(kFileName); }
};

}  // namespace game
