/*
 * Shows one skill's stats and upgrade costs, with the stat values worked out by formula from the
 * grade while the costs come from the skill table. Setup stores the name, grade and costs and
 * arranges the rows before it calls the inherited Refresh. ShowStats depends on that stored name
 * and grade and fills only the rows StatCount allows for the skill.
 */
#include "game/lab/SkillUpgradePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableSkill.h"

namespace game {

namespace {
std::string Percent(double v) { return engine::TextFormat::Number(v, "0.#") + "%"; }

void ShowRow(engine::UILabel* label, bool on) {
    if (label) label->gameObject()->SetActive(on);
}
}  // namespace

// Any name other than "Stimpack" counts as two stats; the result must not exceed the four label
// slots.
int SkillUpgradePopup::StatCount(std::string_view name) { return name == "Stimpack" ? 4 : 2; }

SkillUpgradePopup::Stat SkillUpgradePopup::StatAt(std::string_view name, int index, int g) {
    // Steps above grade 1, so grade 1 shows the base values.
    const int k = g - 1;
    // The halving drops the remainder, so the splash grows every second grade: 7m at grades 1 and
    // 2, 8m at grade 3.
    if (name == "Rocket")
        return index == 0 ? Stat{"Damage", std::to_string(300 + 15 * k)}
                          : Stat{"Splash", std::to_string(7 + k / 2) + "m"};
    if (name == "Kick")
        return index == 0 ? Stat{"Damage", std::to_string(140 + 17 * k)}
                          : Stat{"CoolTime", engine::TextFormat::Number(1.5 - 0.02 * k, "0.##")};
    static constexpr const char* kStimKeys[] = {"Power", "Reload", "FireRate", "MovementSpeed"};
    // Any name but "Rocket" and "Kick" ends up here, and an index outside 0 to 3 reads the first
    // stat.
    const int i = index < 0 || index > 3 ? 0 : index;
    // The first stat falls while the others rise: grade 2 gives 9.8% and 5.5%.
    return {kStimKeys[i], Percent(i == 0 ? 10 - 0.2 * k : 5 + 0.5 * k)};
}

void SkillUpgradePopup::Setup(std::string_view name, int grade) {
    const auto* table = DataTable::GetTable<DataTableSkill>();
    const auto* row = table->GetRow<DataTableSkill::Row>("name", name);
    // An unknown skill returns before Open and leaves the popup's fields as they were.
    if (!row) return;
    Open();
    skillName = std::string(name);
    nowGrade = grade;
    costArray = row->CostArray();
    const int shown = StatCount(name);
    for (int i = 0; i < 4; ++i) {
        // Rows are switched both on and off, so a popup reused for a two-stat skill hides the rows
        // a four-stat one left showing.
        ShowRow(statusNameArr[size_t(i)], i < shown);
        ShowRow(statusArr[size_t(i)], i < shown);
        if (i < shown && statusNameArr[size_t(i)])
            statusNameArr[size_t(i)]->SetText(engine::Localization::Get(StatAt(name, i, grade).nameKey));
    }
    if (itemThumb)
        itemThumb->spriteName = name == "Rocket" ? "icon_rocket" : name == "Kick" ? "icon_kick" : "icon_stimpack";
    if (itemName) itemName->SetText(engine::Localization::Get(name));
    Refresh();
}

void SkillUpgradePopup::ShowStats(bool atTop) {
    const int shown = StatCount(skillName);
    for (int i = 0; i < shown; ++i) {
        engine::UILabel* label = statusArr[size_t(i)];
        if (!label) continue;
        const std::string now = StatAt(skillName, i, nowGrade).value;
        // The colour tags are added here, which keeps StatAt's values plain; at the top grade no
        // next value is worked out.
        label->SetText(atTop ? "[7DC8D0]" + now
                             : "[7DC8D0]" + now + " [FF5B5B]→ " + StatAt(skillName, i, nowGrade + 1).value);
    }
}

}  // namespace game
