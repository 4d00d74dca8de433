#pragma once
#include <string_view>

#include "game/data/DataTableBase.h"

namespace game {

// Gold paid for clearing a stage (file "level", key column "level": the stage grade's text).
class DataTableLevel : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableLevel";
    static constexpr std::string_view kFileName = "level";

    class Row : public RowBase {
    public:
        int level() const { return Get(level_, "level"); }
        int exp() const { return Get(exp_, "exp"); }

    protected:
        void TypeColumns() override {
            level_ = Int("level");
            exp_ = Int("exp");
        }

    private:
        IntCell level_, exp_;
    };

    DataTableLevel() { LoadTable<Row>(kFileName); }

    // Threshold lookups over the rows' rising `exp`; 0 when `experience` is below the first
    // row or at or above the last.
    int GetLevel(int experience) const;
    int GetOverflowedExp(int experience) const;
    int GetRemainedExp(int experience) const;
};

}  // namespace game
