/*
 * Holds the player's profile and ties it to the saved preferences. Currencies, equipment, the
 * ad-removal time and the grade lists go through SecurityPlayerPrefs, while the accessibility
 * options use the plain engine::PlayerPrefs and are checked for range as they load. SettingUpgrade
 * turns stored grades into stats: value lists supply HP, magnet and speed, and fixed formulas
 * supply fist, rocket, stimpack and kick. The stats are a snapshot, so a grade stored later shows
 * only after SettingUpgrade runs again.
 */
#include "game/persistence/UserInfo.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/io/ContentError.h"
#include "engine/io/PlayerPrefs.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableUpgrade.h"
#include "game/persistence/LabLists.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"

namespace game {

namespace {
std::unique_ptr<UserInfo>& Slot() {
    static std::unique_ptr<UserInfo> p;
    return p;
}

// Stored grades are kept inside the table's lists by the lab; a grade outside them (an old
// table, an edited save) takes the nearest end instead of reading past the list.
template <class T>
T AtGrade(std::span<const T> values, int grade) {
    // Without this the clamp below would have an upper end of -1 under its lower end of 0, which
    // is undefined.
    if (values.empty()) return T{};
    // With three values, grade 0 takes index 0, grade 2 index 1 and grade 9 index 2. Widening
    // first keeps the subtraction from overflowing at the lowest int.
    size_t i = size_t(std::clamp<int64_t>(int64_t(grade) - 1, 0, int64_t(values.size()) - 1));
    return values[i];
}

// Grade arithmetic is done wide so that any stored grade gives a defined result; whole-number
// stats stop at the ends of their range.
int64_t Steps(int grade) { return int64_t(grade) - 1; }
int Saturate(int64_t v) {
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The stored grade list under `key`; a list that does not parse is deleted. Nothing when
// absent too.
template <class Parse>
std::optional<std::vector<LocalDataClass::UpgradeInfo>> ReadGrades(std::string_view key, Parse parse) {
    std::string text = SecurityPlayerPrefs::GetString(key);
    if (text.empty()) return std::nullopt;
    auto list = parse(text);
    // Deleting the bad list makes later reads see it as absent, so callers use grade 1. The
    // deletion is not saved here.
    if (!list) SecurityPlayerPrefs::DeleteKey(key);
    return list;
}
}  // namespace

UserInfo& UserInfo::instance() {
    auto& p = Slot();
    if (!p) p.reset(new UserInfo());
    return *p;
}

// Destroys the old profile, so a reference taken earlier from instance() must not be used
// afterwards.
void UserInfo::ResetInstanceForTest() { Slot().reset(new UserInfo()); }

const std::string& UserInfo::equippedWeapon() {
    // Fills in the default in memory only; the store is neither read nor written.
    if (_equippedWeapon.empty()) _equippedWeapon = std::string(DEFAULT_WEAPON);
    return _equippedWeapon;
}

// Updates memory and the secure entry but does not call Save, and the same holds for
// SetEquippedSkill; the caller decides when to flush.
void UserInfo::SetEquippedWeapon(std::string_view code) {
    _equippedWeapon = std::string(code);
    SecurityPlayerPrefs::SetString(PrefsKey::EquipWeapon, code);
}

void UserInfo::SetEquippedSkill(std::string_view name) {
    _equippedSkill = std::string(name);
    SecurityPlayerPrefs::SetString(PrefsKey::EquipSkill, name);
}

// Gold lives under the key named EXP. The stored name is a hash of the key's text, so changing
// that text would leave existing balances unreachable.
int64_t UserInfo::Gold() const { return SecurityPlayerPrefs::GetLong(PrefsKey::EXP, 0); }
int UserInfo::VornStone() const { return SecurityPlayerPrefs::GetInt(PrefsKey::VornStone, 0); }
int UserInfo::LuckyBox() const { return SecurityPlayerPrefs::GetInt(PrefsKey::LuckyBox, 0); }

bool UserInfo::SaveGoldToLocal(int64_t gold) {
    SecurityPlayerPrefs::SetLong(PrefsKey::EXP, std::min(gold, GOLD_MAX));
    return SecurityPlayerPrefs::Save();
}

bool UserInfo::SaveVornStoneToLocal(int count) {
    SecurityPlayerPrefs::SetInt(PrefsKey::VornStone, count);
    return SecurityPlayerPrefs::Save();
}

bool UserInfo::SaveLuckyBoxToLocal(int count) {
    SecurityPlayerPrefs::SetInt(PrefsKey::LuckyBox, std::min(count, LUCKYBOX_MAX));
    return SecurityPlayerPrefs::Save();
}

// The comparison is strict: at the exact end time the period is over. The initial MinValue
// therefore counts as inactive.
bool UserInfo::CheckActiveRemoveAdTime() const { return RemoveAdEndTime > DateTimeText::Now(); }

void UserInfo::LoadRemoveAdTime() {
    std::string text = SecurityPlayerPrefs::GetString(PrefsKey::RemoveAdEndTime);
    if (text.empty()) return;
    // Text that does not parse leaves the current end time as it was, just as an absent entry
    // does.
    if (auto t = DateTimeText::ParseLocal(text)) RemoveAdEndTime = *t;
}

void UserInfo::SetRemoveAdTime(int minute) {
    const auto add = std::chrono::minutes(minute);
    // Time still running is extended, otherwise the period starts now: with 10 minutes left,
    // adding 30 gives 40; after expiry it gives 30. The new entry is written below but not saved.
    RemoveAdEndTime = CheckActiveRemoveAdTime() ? RemoveAdEndTime + add : DateTimeText::Now() + add;
    SecurityPlayerPrefs::SetString(PrefsKey::RemoveAdEndTime, DateTimeText::ToLocalText(RemoveAdEndTime));
}

void UserInfo::LoadAccessibility() {
    using Prefs = engine::PlayerPrefs;
    auto flag = [](std::string_view key, int fallback) {
        const int v = Prefs::GetInt(key, fallback);
        // A stored number other than 0 or 1, such as 2, counts as damaged and gives the fallback.
        return (v == 0 || v == 1 ? v : fallback) == 1;
    };
    const int color = Prefs::GetInt(PrefsKey::CrossHairColor, PrefsKey::Default::CrossHairColor);
    crossHairColor = color >= 0 && color < kCrossHairColors ? color : PrefsKey::Default::CrossHairColor;
    // Only the sizes the option steps through.
    const int size = Prefs::GetInt(PrefsKey::CrossHairSize, PrefsKey::Default::CrossHairSize);
    // 125 passes; 110 fails because 110 % 25 is 10, and 225 is above the maximum. The remainder
    // test works because the minimum, 50, is itself a multiple of the step.
    const bool onStep = size >= kCrossHairSizeMin && size <= kCrossHairSizeMax && size % kCrossHairSizeStep == 0;
    crossHairSize = onStep ? size : PrefsKey::Default::CrossHairSize;
    useZoomToggle = flag(PrefsKey::ZoomToggle, PrefsKey::Default::ZoomToggle);
    useDamageFlash = flag(PrefsKey::DamageFlash, PrefsKey::Default::DamageFlash);
    useStimFlash = flag(PrefsKey::StimFlash, PrefsKey::Default::StimFlash);
}

void UserInfo::StoreAccessibility() const {
    using Prefs = engine::PlayerPrefs;
    Prefs::SetInt(PrefsKey::CrossHairColor, crossHairColor);
    Prefs::SetInt(PrefsKey::CrossHairSize, crossHairSize);
    // Flags are written as 0 or 1, the only values LoadAccessibility accepts back.
    Prefs::SetInt(PrefsKey::ZoomToggle, useZoomToggle ? 1 : 0);
    Prefs::SetInt(PrefsKey::DamageFlash, useDamageFlash ? 1 : 0);
    Prefs::SetInt(PrefsKey::StimFlash, useStimFlash ? 1 : 0);
}

void UserInfo::SettingUpgrade() {
    const DataTableUpgrade* table = DataTable::GetTable<DataTableUpgrade>();
    // Rows are fetched by fixed position, so a short table is refused before the first GetRow.
    if (table->GetCount() < DataTableUpgrade::MAX)
        throw engine::ContentError(table->filePath(), "needs the rows HP, MagnetItem, Speed and Fist, in that order");
    using Row = DataTableUpgrade::Row;
    // The Fist row is required but not passed on, because the fist stats come from the formulas in
    // SetFistStats.
    SettingUpgrade(table->GetRow<Row>(DataTableUpgrade::HP)->ValueArray(),
                   table->GetRow<Row>(DataTableUpgrade::MagnetItem)->ValueArrayFloat(),
                   table->GetRow<Row>(DataTableUpgrade::Speed)->ValueArrayFloat());
}

void UserInfo::SettingUpgrade(std::span<const int> hpValues, std::span<const float> magnetValues,
                              std::span<const float> speedValues) {
    // Stat list order: HP, MagnetItem, Speed, Fist.
    if (auto stats = ReadGrades(PrefsKey::UpgradeInfo, LabLists::ParseStatList)) {
        // The fixed indexes depend on ParseStatList accepting only lists that hold all four
        // entries.
        const auto& s = *stats;
        upgradeHP = AtGrade(hpValues, s[0].Grade);
        upgradeMagnetItem = AtGrade(magnetValues, s[1].Grade);
        upgradeSpeed = AtGrade(speedValues, s[2].Grade);
        upgradeFist = s[3].Grade;
        // Only the table lookups are clamped; Hp_Grade, Speed_Grade and upgradeFist keep the grade
        // exactly as stored.
        Hp_Grade = s[0].Grade;
        Speed_Grade = float(s[2].Grade);
    } else {
        upgradeHP = AtGrade(hpValues, 1);
        upgradeMagnetItem = AtGrade(magnetValues, 1);
        upgradeSpeed = AtGrade(speedValues, 1);
        upgradeFist = 1;
        Hp_Grade = 1;
        Speed_Grade = 1.0f;
    }
    // Runs after both branches because each of them sets upgradeFist.
    SetFistStats(upgradeFist);

    // Skill list order: Rocket, Stimpack, Kick.
    if (auto skills = ReadGrades(PrefsKey::SkillInfo, LabLists::ParseSkillList))
        SetSkillStats((*skills)[0].Grade, (*skills)[1].Grade, (*skills)[2].Grade);
    else
        SetSkillStats(1, 1, 1);
}

void UserInfo::SetFistStats(int g) {
    // Grade 1 gives 100 and grade 20 gives 290. The grade 1 results here and in SetSkillStats
    // equal the initial values in the header, so change both together.
    fistDamage_ = Saturate(10 * int64_t(g) + 90);
    fistMobility_ = 1.2f + 0.01f * float(Steps(g));
    // Grows evenly over 19 steps, from 2.0 at grade 1 to 4.0 at grade 20.
    fistRange_ = 2.0f + 2.0f * float(Steps(g)) / 19.0f;
}

void UserInfo::SetSkillStats(int r, int s, int k) {
    // Grade 1 gives 300 and grade 20 gives 585.
    rocketDamage_ = Saturate(15 * int64_t(r) + 285);
    rocketMobility_ = 1.15f + 0.01f * float(Steps(r));
    // Grades 1 and 2 give 7, grade 3 gives 8 and grade 20 gives 16, since 19 / 2 is 9 in whole
    // numbers.
    rocketRange_ = float(7 + Steps(r) / 2);  // NOLINT(bugprone-integer-division): a metre every second step

    const float x = float(Steps(s));
    // This rate falls as the grade rises: 1.10 at grade 1, 1.08 at grade 11.
    stimpackDamageRate_ = 1.0f + (10.0f - 0.2f * x) / 100.0f;
    // One share serves both rates, which stay the same distance from 1: grade 1 gives 1.05 and
    // 0.95, grade 11 gives 1.10 and 0.90.
    const float p = (5.0f + 0.5f * x) / 100.0f;
    stimpackRatePlus_ = 1.0f + p;
    stimpackRateMinus_ = 1.0f - p;

    kickDamage_ = Saturate(17 * int64_t(k) + 123);
    // Each step takes off 0.02, from 1.5 at grade 1 to 1.12 at grade 20.
    kickCoolTime_ = 1.5f - 0.02f * float(Steps(k));
}

}  // namespace game
