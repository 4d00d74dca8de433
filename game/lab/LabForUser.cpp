/*
 * Runs the lab's player stats: shows each grade with its next price, opens the upgrade popup,
 * records the grade it reports and keeps the wait that follows. Awake ties table rows, timers and
 * buttons to one stat index, Start connects the popup, and Update steps the timers. Upgrade notes
 * the chosen stat in upgradeIndex, and UpgradeComplete relies on it to update the grade list,
 * UserInfo, the timer and the store. The grade list is static, so every instance of the page works
 * on the same grades.
 */
#include "game/lab/LabForUser.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/data/DataTable.h"
#include "game/lab/LabGrades.h"
#include "game/lab/PlayerUpgradePopup.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/lab/SaveLabData.h"
#include "game/persistence/LabListJson.h"
#include "game/persistence/LabLists.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"

namespace game {

namespace {
// An empty optional means "not loaded yet", which stays distinct from a loaded list that has no
// entries.
std::optional<std::vector<LocalDataClass::UpgradeInfo>>& StoredList() {
    static std::optional<std::vector<LocalDataClass::UpgradeInfo>> list;
    return list;
}

void Set(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

constexpr glm::vec4 kMaxGreen{124 / 255.0f, 1.0f, 82 / 255.0f, 1};
}  // namespace

std::vector<LocalDataClass::UpgradeInfo>& LabForUser::upgradeList() {
    // Grades are brought into range before anyone sees them, because Setting uses a grade directly
    // as an index into the price list.
    if (!StoredList()) StoredList() = LabGrades::Sanitized(LabLists::LoadUpgradeList());
    return *StoredList();
}

void LabForUser::ForgetUpgradeListForTest() { StoredList().reset(); }

void LabForUser::Awake() {
    // Cleared first so that a second run cannot append the rows twice. The pointers borrow the
    // table's rows, and their order there decides which stat each one belongs to.
    upgradeRows.clear();
    for (const auto& row : DataTable::GetTable<DataTableUpgrade>()->GetRows<DataTableUpgrade::Row>())
        upgradeRows.push_back(&row);
    // Index and key have to be in place before LoadTimers runs, since it picks each timer's grade
    // by its index.
    for (int i = 0; i < kCount; ++i) {
        timers[size_t(i)].index = i;
        timers[size_t(i)].key = std::string(UpgradeRemainingTimeKeys[size_t(i)]);
        timers[size_t(i)].labelRemainingTime = upgradeRemainingTimes[size_t(i)];
        Setting(i);
        if (upgradeButtons[size_t(i)]) upgradeButtons[size_t(i)]->onClick.Add([this, i] { Upgrade(i); });
    }
}

void LabForUser::Start() {
    if (upgradePopup) upgradePopup->upgradeComplete = [this](int grade) { UpgradeComplete(grade); };
}

// Redraws one stat from the grade list, so callers change the list first. An index without a table
// row is ignored.
void LabForUser::Setting(int i) {
    if (i < 0 || i >= kCount || i >= int(upgradeRows.size())) return;
    const DataTableUpgrade::Row& row = *upgradeRows[size_t(i)];
    const int g = upgradeList()[size_t(i)].Grade;
    const std::vector<int> costList = row.CostArray();
    Set(nowLevels[size_t(i)], std::to_string(g));
    engine::UILabel* price = costs[size_t(i)];
    // Entry g is the price of the step up from grade g. With 20 prices, grade 19 still shows entry
    // 19, while grade 20 is past the end and shows MAX with the button off.
    if (g >= int(costList.size())) {
        if (price) {
            price->SetText("MAX");
            price->color = kMaxGreen;
        }
        if (upgradeButtons[size_t(i)]) upgradeButtons[size_t(i)]->SetIsEnabled(false);
    } else {
        Set(price, engine::TextFormat::Number(costList[size_t(g)], "n0"));
    }
    Set(stats[size_t(i)], PlayerUpgradePopup::ValueText(DataTableUpgrade::Type(i), row, g));
}

void LabForUser::OnEnable() { LoadTimers(); }

void LabForUser::OnApplicationPause(bool paused) {
    if (!paused) LoadTimers();
}

// Gives each timer the current grade of its stat, or 0 when the list has no entry for it.
void LabForUser::LoadTimers() {
    const auto& list = upgradeList();
    for (LabUpgradeTimer& timer : timers)
        timer.Load(timer.index < int(list.size()) ? list[size_t(timer.index)].Grade : 0);
}

void LabForUser::Update() {
    const float now = engine::Time::time;
    for (LabUpgradeTimer& timer : timers) timer.Step(now);
}

void LabForUser::Upgrade(int i) {
    // A stat whose wait is still running cannot be upgraded again.
    if (i < 0 || i >= kCount || i >= int(upgradeRows.size()) || timers[size_t(i)].IsRunning()) return;
    // The popup reports back only a grade, so the stat it belongs to is remembered here.
    upgradeIndex = i;
    if (upgradePopup)
        upgradePopup->Setup(DataTableUpgrade::Type(i), upgradeList()[size_t(i)].Grade, upgradeRows[size_t(i)]);
}

void LabForUser::UpgradeComplete(int newGrade) {
    const int i = upgradeIndex;
    if (resultSound) resultSound->Play();
    // Stored before Setting, which reads the grade back from the list.
    upgradeList()[size_t(i)].Grade = newGrade;
    Setting(i);
    const DataTableUpgrade::Row& row = *upgradeRows[size_t(i)];
    UserInfo& user = UserInfo::instance();
    // Picks the value of the new grade: lists start at grade 1, so grade 3 reads entry 2. A grade
    // outside the list yields a zero value instead of reading past the end.
    auto item = [&](const auto& values) {
        const int k = newGrade - 1;
        using T = typename std::decay_t<decltype(values)>::value_type;
        return k >= 0 && k < int(values.size()) ? values[size_t(k)] : T();
    };
    switch (DataTableUpgrade::Type(i)) {
        case DataTableUpgrade::HP: user.upgradeHP = item(row.ValueArray()); break;
        case DataTableUpgrade::MagnetItem: user.upgradeMagnetItem = item(row.ValueArrayFloat()); break;
        case DataTableUpgrade::Speed: user.upgradeSpeed = item(row.ValueArrayFloat()); break;
        default: user.upgradeFist = item(row.ValueArray()); break;
    }
    timers[size_t(i)].Begin(PopupReduceRemainingTime::GetUpgradeDelaytime(newGrade));
    SaveData();
}

void LabForUser::ViewAdsForUpgrade(int i) {
    if (i < 0 || i >= kCount || !popupReduceRemainingTime) return;
    // The stat index travels through the popup as `type` and comes back to ReduceRemainingTime.
    popupReduceRemainingTime->Setup(timers[size_t(i)].nowRemainingTime, i,
                                    [self = engine::Ref<LabForUser>(this)](int type, int seconds) {
                                        if (self) self->ReduceRemainingTime(type, seconds);
                                    });
}

void LabForUser::ReduceRemainingTime(int type, int seconds) {
    if (type >= 0 && type < kCount) timers[size_t(type)].Reduce(seconds);
}

std::string LabForUser::GetData() const {
    return LabListJson::ToJson(std::span<const LocalDataClass::UpgradeInfo>(upgradeList()));
}

void LabForUser::SaveData() { LabLists::SaveUpgradeList(upgradeList()); }

void LabForUser::Reset() {
    SecurityPlayerPrefs::DeleteKey(PrefsKey::UpgradeInfo);
    // The list stays in memory for the process, so deleting the key alone would leave the old
    // grades in use.
    for (auto& entry : upgradeList()) entry.Grade = 1;
    // Taking off the whole remaining time uses up each wait.
    for (LabUpgradeTimer& timer : timers) timer.Reduce(timer.nowRemainingTime);
    for (int i = 0; i < kCount; ++i) Setting(i);
}

void LabForUser::GoldCheat() {
    if (saveLabData) saveLabData->SetNowExp(saveLabData->NowExp() + 100000000);
}

void LabForUser::VideoCheat() { SecurityPlayerPrefs::DeleteKey(PrefsKey::ViewAdInfo); }

void LabForUser::VornstoneCheat() {
    if (saveLabData) saveLabData->SetNowVornStone(saveLabData->NowVornStone() + 120);
}

}  // namespace game
