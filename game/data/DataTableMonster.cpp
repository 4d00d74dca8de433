/*
 * Fills a monster row's typed members from its named columns, ready for the accessors in the
 * header.
 */
#include "game/data/DataTableMonster.h"

namespace game {

void DataTableMonster::Row::TypeColumns() {
    code_ = Text("code");
    name_ = Text("name");
    assetbundle_ = Text("assetbundle");
    prefab_ = Text("prefab");
    scale_ = Float("scale");
    anispeed_ = Float("anispeed");
    // Here, and for damage_ and score_, the member's name differs from its column's; the accessors
    // pass the column's name to Get.
    health_ = Int("hp");
    shield_ = Float("shield");
    shield_charge_delay_ = Float("shield_charge_delay");
    speed_ = Float("speed");
    attack_type_ = Text("attack_type");
    attack_distance_ = Float("attack_distance");
    cooldown_ = Float("cooldown");
    cooldown_speed_ = Float("cooldown_speed");
    damage_ = Int("attack_damage");
    stop_per_ = Float("stop_per");
    runaway_ = Float("runaway");
    score_ = Int("kill_score");
    kill_effect_ = Text("kill_effect");
    exp_ = Int("exp");
    gold_ = Int("gold");
}

}  // namespace game
