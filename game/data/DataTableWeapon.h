#pragma once
#include <string>
#include <string_view>

#include "game/data/DataTableBase.h"

namespace game {

// One row per weapon and grade (file "weapon", key column "code"). All grades of a weapon
// share its `name`; `upgrade_code` names the next grade's row, "none" on the highest.
class DataTableWeapon : public DataTableBase {
public:
    static constexpr std::string_view kClassName = "DataTableWeapon";
    static constexpr std::string_view kFileName = "weapon";

    class Row : public RowBase {
    public:
        const std::string& code() const { return code_; }
        const std::string& type() const { return type_; }  // column "class"
        int rating() const { return Get(rating_, "rating"); }
        int cost() const { return Get(cost_, "cost"); }
        const std::string& name() const { return name_; }
        const std::string& forder_name() const { return forder_name_; }
        const std::string& model() const { return model_; }
        int unlocks() const { return Get(unlocks_, "unlocks"); }
        int damage() const { return Get(damage_, "damage"); }
        float weight_head() const { return Get(weight_head_, "weight_head"); }
        float weight_body() const { return Get(weight_body_, "weight_body"); }
        float weight_leg() const { return Get(weight_leg_, "weight_leg"); }
        float weight_vehicle() const { return Get(weight_vehicle_, "weight_vehicle"); }
        float stoppower() const { return Get(stoppower_, "stoppower"); }
        int rpm() const { return Get(rpm_, "rpm"); }
        // Seconds between shots, 1 / (rpm / 60) in single precision; infinite for an rpm of 0.
        float fire_interval() const;
        int accuracy() const { return Get(accuracy_, "accuracy"); }
        float spread_inc() const { return Get(spread_inc_, "spread_inc"); }
        float spread_dec() const { return Get(spread_dec_, "spread_dec"); }
        float recoil_up() const { return Get(recoil_up_, "recoil_up"); }
        float recoil_left() const { return Get(recoil_left_, "recoil_left"); }
        float recoil_right() const { return Get(recoil_right_, "recoil_right"); }
        float recoil_max() const { return Get(recoil_max_, "recoil_max"); }
        float recoil_recovery() const { return Get(recoil_recovery_, "recoil_recovery"); }
        int effective() const { return Get(effective_, "effective"); }
        float reload() const { return Get(reload_, "reload"); }
        int magazine() const { return Get(magazine_, "magazine"); }
        int bullet() const { return Get(bullet_, "bullet"); }
        int bullet_max() const { return Get(bullet_max_, "bullet_max"); }
        int zoom() const { return Get(zoom_, "zoom"); }
        int oneshot() const { return Get(oneshot_, "oneshot"); }
        int penet() const { return Get(penet_, "penet"); }
        const std::string& skin() const { return skin_; }
        const std::string& attachment() const { return attachment_; }
        const std::string& upgrade_code() const { return upgrade_code_; }
        float mobility() const { return Get(mobility_, "mobility"); }
        bool isSR() const { return type_ == "SR"; }

    protected:
        void TypeColumns() override;

    private:
        std::string code_, type_, name_, forder_name_, model_, skin_, attachment_, upgrade_code_;
        IntCell rating_, cost_, unlocks_, damage_, rpm_, accuracy_, effective_, magazine_, bullet_, bullet_max_, zoom_,
            oneshot_, penet_;
        FloatCell weight_head_, weight_body_, weight_leg_, weight_vehicle_, stoppower_, spread_inc_, spread_dec_,
            recoil_up_, recoil_left_, recoil_right_, recoil_max_, recoil_recovery_, reload_, mobility_;
    };

    DataTableWeapon() { LoadTable<Row>(kFileName); }

    // The first row of weapon `name` at grade `rating`; nullptr when there is none.
    const Row* GetWeaponByRating(std::string_view name, int rating) const;
    // `codeList` with every row's code replaced by that row's name, rows in file order.
    std::string ReplaceCodeToName(std::string codeList) const;
};

}  // namespace game
