#pragma once
#include <string_view>

#include "game/data/DataTableBase.h"

namespace game {

// Gold paid for each gold item picked up in a stage (file "exp", key column "grade": the
// stage grade's text, capped at 101).
class DataTableExp : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableExp";
    static constexpr std::string_view kFileName = "exp";

    class Row : public RowBase {
    public:
        int grade() const { return Get(grade_, "grade"); }
        int exp() const { return Get(exp_, "exp"); }

    protected:
        void TypeColumns() override {
            grade_ = Int("grade");
            exp_ = Int("exp");
        }

    private:
        IntCell grade_, exp_;
    };

    DataTableExp() { LoadTable<Row>(kFileName); }
};

}  // namespace game
