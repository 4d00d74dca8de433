/*
 * Gives typed access to the active skill table, whose constructor loads the rows through
 * LoadTable. Four columns are kept as text, and only "lifetime" is numeric.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/DataTableBase.h"

namespace game {

// Active skill descriptions (file "skillactive", key column "code").
class DataTableSkillActive : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableSkillActive";
    static constexpr std::string_view kFileName = "skillactive";

    class Row : public RowBase {
    public:
        const std::string& code() const { return code_; }
        const std::string& name() const { return name_; }
        const std::string& type() const { return type_; }
        // Hands out the column's text as it is stored; nothing in this class interprets it.
        const std::string& function() const { return function_; }
        // Unlike the text accessors, this goes through Get, which is given the cell and its column
        // name.
        float lifetime() const { return Get(lifetime_, "lifetime"); }

    protected:
        void TypeColumns() override {
            code_ = Text("code");
            name_ = Text("name");
            type_ = Text("type");
            function_ = Text("function");
            lifetime_ = Float("lifetime");
        }

    private:
        std::string code_, name_, type_, function_;
        FloatCell lifetime_;
    };

    DataTableSkillActive() { LoadTable<Row>(kFileName); }
};

}  // namespace game
