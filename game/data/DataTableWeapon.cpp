/*
 * Types the weapon columns, derives the time between shots, finds a weapon's row by name and
 * grade, and swaps codes for names in a text. Both searches walk the rows in order from the first.
 */
#include "game/data/DataTableWeapon.h"

#include <limits>

namespace game {

void DataTableWeapon::Row::TypeColumns() {
    code_ = Text("code");
    // The column is called "class", a C++ keyword, so the member and its accessor are named type.
    type_ = Text("class");
    rating_ = Int("rating");
    cost_ = Int("cost");
    name_ = Text("name");
    forder_name_ = Text("forder_name");
    model_ = Text("model");
    unlocks_ = Int("unlocks");
    damage_ = Int("damage");
    weight_head_ = Float("weight_head");
    weight_body_ = Float("weight_body");
    weight_leg_ = Float("weight_leg");
    weight_vehicle_ = Float("weight_vehicle");
    stoppower_ = Float("stoppower");
    rpm_ = Int("rpm");
    accuracy_ = Int("accuracy");
    spread_inc_ = Float("spread_inc");
    spread_dec_ = Float("spread_dec");
    recoil_up_ = Float("recoil_up");
    recoil_left_ = Float("recoil_left");
    recoil_right_ = Float("recoil_right");
    recoil_max_ = Float("recoil_max");
    recoil_recovery_ = Float("recoil_recovery");
    effective_ = Int("effective");
    reload_ = Float("reload");
    magazine_ = Int("magazine");
    bullet_ = Int("bullet");
    bullet_max_ = Int("bullet_max");
    zoom_ = Int("zoom");
    oneshot_ = Int("oneshot");
    penet_ = Int("penet");
    skin_ = Text("skin");
    attachment_ = Text("attachment");
    upgrade_code_ = Text("upgrade_code");
    mobility_ = Float("mobility");
}

float DataTableWeapon::Row::fire_interval() const {
    // An rpm of 600 is 10 shots per second, so the interval is 0.1 seconds.
    const float perSecond = float(rpm()) / 60.0f;
    if (perSecond == 0.0f) return std::numeric_limits<float>::infinity();
    return 1.0f / perSecond;
}

const DataTableWeapon::Row* DataTableWeapon::GetWeaponByRating(std::string_view name, int rating) const {
    for (const Row& row : GetRows<Row>())
        if (row.name() == name && row.rating() == rating) return &row;
    return nullptr;
}

std::string DataTableWeapon::ReplaceCodeToName(std::string codeList) const {
    for (const Row& row : GetRows<Row>()) {
        const std::string& code = row.code();
        // An empty code matches at every position, so the loop below would never end.
        if (code.empty()) continue;
        const std::string& name = row.name();
        // The search resumes behind the inserted name, so a name that contains its own code is not
        // replaced again. Each row works on the text left by the rows before it, so their order
        // can change the result.
        for (size_t at = codeList.find(code); at != std::string::npos; at = codeList.find(code, at + name.size()))
            codeList.replace(at, code.size(), name);
    }
    return codeList;
}

}  // namespace game
