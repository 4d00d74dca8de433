#pragma once
#include <string_view>

#include "game/data/DataTableBase.h"

namespace game {

// Player levels by experience (file "userlevel"); rows rise in `exp`.
class DataTableUserLevel : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableUserLevel";
    static constexpr std::string_view kFileName = "userlevel";

    class Row : public RowBase {
    public:
        int level() const { return Get(level_, "level"); }
        int exp() const { return Get(exp_, "exp"); }  // experience at which the level starts
        int fuel() const { return Get(fuel_, "fuel"); }
        int gold() const { return Get(gold_, "gold"); }

    protected:
        void TypeColumns() override {
            level_ = Int("level");
            exp_ = Int("exp");
            fuel_ = Int("fuel");
            gold_ = Int("gold");
        }

    private:
        IntCell level_, exp_, fuel_, gold_;
    };

    DataTableUserLevel() { LoadTable<Row>(kFileName); }

    // Threshold lookups as DataTableLevel's; 0 outside the rows.
    int GetLevel(int experience) const;
    int GetOverflowedExp(int experience) const;
    int GetRemainedExp(int experience) const;
    int GetFuel(int experience) const;
    // Progress inside the current level: nowExp of maxExp. False (both 0) outside the rows.
    bool GetDisplayableExp(int experience, int& nowExp, int& maxExp) const;
};

}  // namespace game
