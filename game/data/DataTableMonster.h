/*
 * Gives typed access to the monster table. Constructing the table calls LoadTable with the Row
 * type and the file name. TypeColumns turns the named columns into members, and the accessors read
 * those members. Text columns become plain strings handed out by reference, while numbers sit in
 * IntCell or FloatCell members and are read through Get.
 */
#pragma once
#include <string>
#include <string_view>

#include "game/data/DataTableBase.h"

namespace game {

// One row per monster kind (file "monster", key column "code").
class DataTableMonster : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableMonster";
    static constexpr std::string_view kFileName = "monster";

    class Row : public RowBase {
    public:
        // The reference is to a member of this row, so it holds only while the row lives; copy the
        // text to keep it longer.
        const std::string& code() const { return code_; }
        const std::string& name() const { return name_; }
        const std::string& assetbundle() const { return assetbundle_; }
        const std::string& prefab() const { return prefab_; }
        // Get receives the column name that TypeColumns used for the same cell, so renaming a
        // column means changing both places.
        float scale() const { return Get(scale_, "scale"); }
        float anispeed() const { return Get(anispeed_, "anispeed"); }
        int health() const { return Get(health_, "hp"); }
        float shield() const { return Get(shield_, "shield"); }  // fraction of health
        float shield_charge_delay() const { return Get(shield_charge_delay_, "shield_charge_delay"); }
        float speed() const { return Get(speed_, "speed"); }
        const std::string& attack_type() const { return attack_type_; }
        float attack_distance() const { return Get(attack_distance_, "attack_distance"); }
        float cooldown() const { return Get(cooldown_, "cooldown"); }
        float cooldown_speed() const { return Get(cooldown_speed_, "cooldown_speed"); }
        int damage() const { return Get(damage_, "attack_damage"); }
        float stop_per() const { return Get(stop_per_, "stop_per"); }
        float runaway() const { return Get(runaway_, "runaway"); }
        int score() const { return Get(score_, "kill_score"); }
        const std::string& kill_effect() const { return kill_effect_; }
        int exp() const { return Get(exp_, "exp"); }
        int gold() const { return Get(gold_, "gold"); }

    protected:
        void TypeColumns() override;

    private:
        // A new column needs a member here, a line in TypeColumns and an accessor.
        std::string code_, name_, assetbundle_, prefab_, attack_type_, kill_effect_;
        FloatCell scale_, anispeed_, shield_, shield_charge_delay_, speed_, attack_distance_, cooldown_,
            cooldown_speed_, stop_per_, runaway_;
        IntCell health_, damage_, score_, exp_, gold_;
    };

    DataTableMonster() { LoadTable<Row>(kFileName); }
};

}  // namespace game
