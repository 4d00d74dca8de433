/*
 * Runs the skill page around one list of names and grades, shared by every instance of the page.
 * An upgrade starts in ShowUpgradePopup, which remembers the skill's index; the popup charges for
 * it and reports the new grade to UpgradeComplete, which updates the list, refreshes the texts,
 * starts the waiting time and saves. The timers are loaded on enabling and on return from a pause,
 * and stepped each frame. Buttons and timers go by skill index, while the status, grade and name
 * labels go through LabelIndex.
 */
#include "game/lab/LabForSkill.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/data/DataTable.h"
#include "game/lab/LabGrades.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/lab/SaveLabData.h"
#include "game/lab/SkillUpgradePopup.h"
#include "game/persistence/LabLists.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"

namespace game {

namespace {
// The optional tells "not loaded yet" from a loaded list that is empty, so an empty list is not
// read again on each call.
std::optional<std::vector<LocalDataClass::UpgradeInfo>>& StoredList() {
    static std::optional<std::vector<LocalDataClass::UpgradeInfo>> list;
    return list;
}
}  // namespace

// Returns the cached list itself: a change made through the reference shows at once everywhere,
// but reaches storage only through SaveData.
std::vector<LocalDataClass::UpgradeInfo>& LabForSkill::skillList() {
    if (!StoredList()) StoredList() = LabGrades::Sanitized(LabLists::LoadSkillList());
    return *StoredList();
}

void LabForSkill::ForgetSkillListForTest() { StoredList().reset(); }

// Skill 0 maps to label 2, skill 1 to label 0 and skill 2 to label 1.
int LabForSkill::LabelIndex(int skill) { return skill == 0 ? 2 : skill - 1; }

// Rocket and Kick are written out by hand because their signs differ from the general "+value"
// form: the rocket's values carry none, and the kick's cooldown is shown as a reduction. In the
// mark-up the bracketed hex code starts a colour and "[-]" ends it.
std::string LabForSkill::StatusText(std::string_view name, int g) {
    using S = SkillUpgradePopup;
    auto L = [](const char* key) { return engine::Localization::Get(key); };
    if (name == "Rocket")
        return L("Damage") + " [7DC8D0]" + S::StatAt(name, 0, g).value + "[-]\n" + L("Splash") + " [7DC8D0]" +
               S::StatAt(name, 1, g).value;
    if (name == "Kick")
        return L("Damage") + " [7DC8D0]+" + S::StatAt(name, 0, g).value + "[-]\n" + L("CoolTime") + " [7DC8D0]-" +
               S::StatAt(name, 1, g).value;
    std::string text;
    for (int i = 0; i < S::StatCount(name); ++i) {
        const S::Stat stat = S::StatAt(name, i, g);
        // Ends the previous value's colour before the next stat's name, so only the values are
        // tinted.
        if (i > 0) text += "[-]\n";
        text += L(stat.nameKey) + " [7DC8D0]+" + stat.value;
    }
    return text;
}

void LabForSkill::Awake() {
    skillRows.clear();
    for (const auto& row : DataTable::GetTable<DataTableSkill>()->GetRows<DataTableSkill::Row>())
        skillRows.push_back(&row);
    for (int i = 0; i < kCount; ++i) {
        timers[size_t(i)].index = i;
        timers[size_t(i)].key = std::string(UpgradeRemainingTimeKeys[size_t(i)]);
        timers[size_t(i)].labelRemainingTime = upgradeRemainingTimes[size_t(i)];
        // The index is captured by value, so each button keeps its own skill after the loop has
        // moved on.
        if (upgradeButtons[size_t(i)]) upgradeButtons[size_t(i)]->onClick.Add([this, i] { ShowUpgradePopup(i); });
        if (equipButtons[size_t(i)]) equipButtons[size_t(i)]->onClick.Add([this, i] { Equip(i); });
    }
    skillList();
}

void LabForSkill::Start() {
    Setting();
    if (upgradePopup) upgradePopup->upgradeComplete = [this](int grade) { UpgradeComplete(grade); };
}

void LabForSkill::Setting() {
    const auto& list = skillList();
    // Bounded by the list as well as kCount, since a stored list may hold fewer entries than there
    // are label slots.
    for (int i = 0; i < kCount && i < int(list.size()); ++i) {
        const int at = LabelIndex(i);
        if (engine::UILabel* l = statusLables[size_t(at)])
            l->SetText(StatusText(list[size_t(i)].Name, list[size_t(i)].Grade));
        if (engine::UILabel* l = gradeLables[size_t(at)])
            l->SetText(engine::TextFormat::Format(engine::Localization::Get("Grade"), list[size_t(i)].Grade));
        if (engine::UILabel* l = explainLables[size_t(at)]) l->SetText(engine::Localization::Get(list[size_t(i)].Name));
    }
    ShowEquipped();
}

// The equipped skill is recognised by name, not index. Its button is disabled and reads
// "Equipped"; the others are enabled again, so this has to run after each change of skill.
void LabForSkill::ShowEquipped() {
    const std::string& equipped = UserInfo::instance().equippedSkill();
    const auto& list = skillList();
    for (int i = 0; i < kCount && i < int(list.size()); ++i) {
        engine::UIButton* button = equipButtons[size_t(i)];
        if (!button) continue;
        const bool on = list[size_t(i)].Name == equipped;
        button->SetIsEnabled(!on);
        if (auto* label = button->gameObject()->GetComponentInChildren<engine::UILabel>(true))
            label->SetText(engine::Localization::Get(on ? "Equipped" : "Equip"));
    }
}

void LabForSkill::Equip(int i) {
    if (i < 0 || i >= int(skillList().size())) return;
    UserInfo::instance().SetEquippedSkill(skillList()[size_t(i)].Name);
    ShowEquipped();
}

void LabForSkill::OnEnable() { LoadTimers(); }

void LabForSkill::OnApplicationPause(bool paused) {
    if (!paused) LoadTimers();
}

void LabForSkill::LoadTimers() {
    const auto& list = skillList();
    // A timer without an entry in the list is loaded with grade 0.
    for (LabUpgradeTimer& timer : timers)
        timer.Load(timer.index < int(list.size()) ? list[size_t(timer.index)].Grade : 0);
}

void LabForSkill::Update() {
    const float now = engine::Time::time;
    for (LabUpgradeTimer& timer : timers) timer.Step(now);
}

void LabForSkill::ShowUpgradePopup(int i) {
    // A skill whose waiting time still runs cannot be upgraded again, so its popup does not open.
    if (i < 0 || i >= kCount || i >= int(skillList().size()) || timers[size_t(i)].IsRunning()) return;
    // The popup reports back only a grade; UpgradeComplete finds the skill through this index.
    upgradeIndex = i;
    if (upgradePopup) upgradePopup->Setup(skillList()[size_t(i)].Name, skillList()[size_t(i)].Grade);
}

void LabForSkill::OnClickReduceRemainingTime(int i) {
    if (i < 0 || i >= kCount || !popupReduceRemainingTime) return;
    // The skill index travels through the popup as its type and comes back to ReduceRemainingTime.
    // The Ref guards against the page being gone by the time the popup answers.
    popupReduceRemainingTime->Setup(timers[size_t(i)].nowRemainingTime, i,
                                    [self = engine::Ref<LabForSkill>(this)](int type, int seconds) {
                                        if (self) self->ReduceRemainingTime(type, seconds);
                                    });
}

void LabForSkill::ReduceRemainingTime(int type, int seconds) {
    if (type >= 0 && type < kCount) timers[size_t(type)].Reduce(seconds);
}

void LabForSkill::UpgradeComplete(int newGrade) {
    if (resultSound) resultSound->Play();
    // The grade goes into the list first, because both Setting and SaveData read it from there.
    skillList()[size_t(upgradeIndex)].Grade = newGrade;
    Setting();
    // The wait is taken from the grade just reached, not the one left behind.
    timers[size_t(upgradeIndex)].Begin(PopupReduceRemainingTime::GetUpgradeDelaytime(newGrade));
    SaveData();
}

void LabForSkill::SaveData() { LabLists::SaveSkillList(skillList()); }

void LabForSkill::Reset() {
    // The cached list is reset along with the stored key: skillList() does not read storage again
    // while it holds a list, so deleting the key alone would leave the old grades on show.
    for (auto& entry : skillList()) entry.Grade = 1;
    SecurityPlayerPrefs::DeleteKey(PrefsKey::SkillInfo);
    Setting();
}

}  // namespace game
