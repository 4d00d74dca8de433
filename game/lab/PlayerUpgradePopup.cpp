/*
 * Fills the upgrade popup for one player stat and turns the stat's grades into display text. Setup
 * stores the stat, grade, row and costs, sets the icon and names, then calls the inherited
 * Refresh. ShowStats reads those stored fields, so it writes nothing until Setup has supplied a
 * row; its texts come from ValueText.
 */
#include "game/lab/PlayerUpgradePopup.h"

#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace game {

namespace {
struct Look {
    const char* sprite;
    const char* name;
    const char* explain;
};
// Setup indexes this by stat type, so the order must follow the enum and each value below MAX
// needs an entry.
constexpr Look kLooks[] = {{"icon_hp", "Life", "Explain_Life"},
                           {"icon_leech", "LifeSteal", "Explain_LifeSteal"},
                           {"icon_movespeed", "MovementSpeed", "Explain_MovementSpeed"},
                           {"icon_fist", "Fist", "Explain_Fist"}};

template <class T>
T ItemAt(const std::vector<T>& v, int i) {
    // An index outside the list, negative ones included, gives the last item; an empty list gives
    // T(), which is zero for numbers.
    return i >= 0 && i < int(v.size()) ? v[size_t(i)] : (v.empty() ? T() : v.back());
}
}  // namespace

std::string PlayerUpgradePopup::ValueText(DataTableUpgrade::Type type, const DataTableUpgrade::Row& row, int g) {
    switch (type) {
        case DataTableUpgrade::HP: return std::to_string(ItemAt(row.ValueArray(), g - 1));
        case DataTableUpgrade::MagnetItem:
            return engine::TextFormat::Number(double(ItemAt(row.ValueArrayFloat(), g - 1)), "###.####") + "m";
        case DataTableUpgrade::Speed:
            return engine::TextFormat::Number(double(ItemAt(row.ValueArrayFloat(), g - 1)), "0.####");
        // Needs no table: grade 2 gives 10 * 2 + 90 = 110.
        default: return std::to_string(10 * g + 90);
    }
}

void PlayerUpgradePopup::Setup(DataTableUpgrade::Type statType, int grade, const DataTableUpgrade::Row* row) {
    // Checked before Open, so a refused call changes nothing and kLooks is not indexed with a
    // negative type.
    if (!row || statType < 0 || statType >= DataTableUpgrade::MAX) return;
    Open();
    type = statType;
    nowGrade = grade;
    upgradeRow = row;
    costArray = row->CostArray();
    const Look& look = kLooks[type];
    if (itemThumb) itemThumb->spriteName = look.sprite;
    if (itemName) itemName->SetText(engine::Localization::Get(look.name));
    if (explain) explain->SetText(engine::Localization::Get(look.explain));
    Refresh();
}

void PlayerUpgradePopup::ShowStats(bool atTop) {
    if (!statusArr || !upgradeRow) return;
    const std::string now = ValueText(type, *upgradeRow, nowGrade);
    statusArr->SetText(atTop ? now : now + " → " + ValueText(type, *upgradeRow, nowGrade + 1));
}

}  // namespace game
