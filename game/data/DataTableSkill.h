#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/DataTableBase.h"

namespace game {

// Skill upgrade prices (file "skill", key column "name"); rows stand in the order of Type.
class DataTableSkill : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableSkill";
    static constexpr std::string_view kFileName = "skill";

    enum Type : int { Rocket = 0, Stimpack = 1, Kick = 2 };

    class Row : public RowBase {
    public:
        const std::string& name() const { return name_; }
        const std::string& cost() const { return cost_; }
        // `cost` split at "," and converted; one bad item fails the call with ContentError.
        std::vector<int> CostArray() const;

    protected:
        void TypeColumns() override {
            name_ = Text("name");
            cost_ = Text("cost");
        }

    private:
        std::string name_, cost_;
    };

    DataTableSkill() {
        LoadTable<Row>(kFileName);
        maxIndex_ = int(rows.size());
    }

    // Number of skill rows.
    int MaxIndex() const { return maxIndex_; }

private:
    int maxIndex_ = 0;
};

}  // namespace game
