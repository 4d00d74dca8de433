#include "game/bot/LabPolicy.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <fmt/core.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/bot/BotPlayer.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableSkill.h"
#include "game/data/DataTableUpgrade.h"
#include "game/data/DataTableWeapon.h"
#include "game/lab/GradeUpgradePopup.h"
#include "game/lab/LabForSkill.h"
#include "game/lab/LabForUser.h"
#include "game/lab/LabForWeapon.h"
#include "game/lab/PlayerUpgradePopup.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/lab/SaveLabData.h"
#include "game/lab/SkillUpgradePopup.h"
#include "game/lab/UpgradePopup.h"
#include "game/lab/WeaponItem.h"
#include "game/persistence/UserInfo.h"

namespace game {

namespace {
constexpr int kSettleFrames = 8;     // a tap, then the screen's answer
constexpr int kStepsPerVisit = 400;  // far above a visit's taps; a tap that never takes ends it
constexpr int kWaitsPerVisit = 60;
constexpr int kStoneSeconds = 60;  // one VornStone takes a minute off a wait
constexpr int kRoundItems = 5;     // the equipped weapon, health, rocket, stim pack, kick
// Indexed by the Page values below, so the two orders must stay the same.
constexpr const char* kPageTabs[] = {"Lab_Weapons", "Lab_Player", "Lab_Skills"};
enum Page { kWeapons = 0, kPlayer = 1, kSkills = 2 };

engine::GameObject* Of(engine::UIButton* b) { return b ? b->gameObject() : nullptr; }

const DataTableWeapon::Row* WeaponRow(std::string_view code) {
    return DataTable::GetTable<DataTableWeapon>()->GetRow<DataTableWeapon::Row>("code", code);
}

// The price of the grade after `grade` in a list of costs by grade (one entry per step up).
int64_t GradePrice(const std::vector<int>& costs, int grade) {
    // Grades count from 1, so going from grade 1 to 2 costs entry 0. The result is -1 when there
    // is no next step: with two costs, grade 2 reads entry 1 and grade 3 has no price.
    if (grade >= GradeUpgradePopup::kTopGrade || grade < 1 || grade > int(costs.size())) return -1;
    return costs[size_t(grade - 1)];
}

int64_t SkillPrice(const LocalDataClass::UpgradeInfo& skill) {
    const auto* row = DataTable::GetTable<DataTableSkill>()->GetRow<DataTableSkill::Row>("name", skill.Name);
    return row ? GradePrice(row->CostArray(), skill.Grade) : -1;
}

int ParseIndex(std::string_view s) {
    int v = -1;
    // The whole text must be a number: "12" gives 12, while "12x", empty text and a value too
    // large for an int give -1, which callers treat as no such button.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : -1;
}

// The timer badge around a timer's label.
engine::GameObject* Badge(const engine::UILabel* time) {
    engine::Transform* parent = time ? time->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

template <class Popup>
Popup* OpenPopup() {
    // A popup object can exist while closed, so finding it is not enough.
    Popup* p = engine::FindObjectOfType<Popup>(true);
    return p && p->IsOpen() ? p : nullptr;
}

// Shared by FindButton and Think, so the popup that Think decides to confirm is looked up the same
// way when the tap is resolved.
LabPopup* AnyOpenPopup() {
    if (LabPopup* p = OpenPopup<UpgradePopup>()) return p;
    if (LabPopup* p = OpenPopup<PlayerUpgradePopup>()) return p;
    return OpenPopup<SkillUpgradePopup>();
}
}  // namespace

engine::GameObject* LabPolicy::FindButton(std::string_view name) {
    if (!name.starts_with("lab:")) return nullptr;
    name.remove_prefix(4);
    if (name == "back") return engine::GameObject::Find("Back");
    if (name.starts_with("tab")) {
        const int p = ParseIndex(name.substr(3));
        return p >= 0 && p < 3 ? engine::GameObject::Find(kPageTabs[p]) : nullptr;
    }
    // Has to come before the general form below, which would read "op" as an index and find
    // nothing.
    if (name == "pop:up") {
        LabPopup* popup = AnyOpenPopup();
        return popup ? Of(popup->upgradeButton) : nullptr;
    }
    const size_t colon = name.find(':');
    if (name.size() < 2 || colon == std::string_view::npos) return nullptr;
    // The general form is a kind letter, an index, a colon and an action: "w3:buy" splits into
    // 'w', 3 and "buy".
    const int i = ParseIndex(name.substr(1, colon - 1));
    const std::string_view what = name.substr(colon + 1);
    if (i < 0) return nullptr;
    switch (name[0]) {
        case 'w': {
            auto* lab = engine::FindObjectOfType<LabForWeapon>();
            if (!lab || i >= int(lab->itemList.size())) return nullptr;
            WeaponItem* item = lab->itemList[size_t(i)].Get();
            if (!item) return nullptr;
            if (what == "buy") return Of(item->buyButton);
            if (what == "equip") return Of(item->equipButton);
            if (what == "up") return Of(item->upgradeButton);
            if (what == "time") return Badge(item->upgradeRemainingTime);
            return nullptr;
        }
        case 'u': {
            auto* lab = engine::FindObjectOfType<LabForUser>();
            if (!lab || i >= LabForUser::kCount) return nullptr;
            return what == "up" ? Of(lab->upgradeButtons[size_t(i)]) : nullptr;
        }
        case 's': {
            auto* lab = engine::FindObjectOfType<LabForSkill>();
            if (!lab || i >= LabForSkill::kCount) return nullptr;
            if (what == "up") return Of(lab->upgradeButtons[size_t(i)]);
            if (what == "time") return Badge(lab->upgradeRemainingTimes[size_t(i)]);
            return nullptr;
        }
        default: return nullptr;
    }
}

// Leaves round_ alone, so the turn of upgrades carries on from the visit before.
void LabPolicy::BeginVisit() {
    visiting_ = false;
    leaving_ = false;
    settle_ = kSettleFrames;
    steps_ = 0;
    awayBudget_ = kWaitsPerVisit;
    spent_ = {};
    bought_.clear();
    // The largest value stands for no price refused so far; Think turns it into a next price of 0.
    cheapest_ = std::numeric_limits<int64_t>::max();
}

bool LabPolicy::Ready() {
    // The pages are looked up once and kept for the visit; later calls only check that they are
    // still there.
    if (visiting_) return weapons_ && stats_ && skills_ && balances_;
    if (engine::SceneManager::GetActiveScene().name != "Lab") return false;
    weapons_ = engine::FindObjectOfType<LabForWeapon>(true);
    stats_ = engine::FindObjectOfType<LabForUser>(true);
    skills_ = engine::FindObjectOfType<LabForSkill>(true);
    balances_ = engine::FindObjectOfType<SaveLabData>();
    reduce_ = engine::FindObjectOfType<PopupReduceRemainingTime>(true);
    // An empty weapon list counts as not ready, and the lookup is repeated on the next call.
    if (!weapons_ || !stats_ || !skills_ || !balances_ || weapons_->itemList.empty()) return false;
    visiting_ = true;
    // What the visit spent is measured against these balances, so they are taken before its first
    // tap.
    goldAtStart_ = balances_->NowExp();
    vornStoneAtStart_ = balances_->NowVornStone();
    return true;
}

void LabPolicy::Note(std::string_view what) {
    if (!bought_.empty()) bought_ += "; ";
    bought_ += what;
}

// Always returns true, so that Plan and its helpers can return the tap directly as "something was
// done this frame".
bool LabPolicy::Press(PlayerOps& ops, std::string_view name) {
    ops.SetButton(name);
    settle_ = kSettleFrames;
    ++steps_;
    return true;
}

bool LabPolicy::Page(int page, PlayerOps& ops) {
    const engine::GameObject* shown = page == kWeapons  ? weapons_->gameObject()
                                      : page == kPlayer ? stats_->gameObject()
                                                        : skills_->gameObject();
    if (shown->activeInHierarchy()) return false;
    return Press(ops, fmt::format("lab:tab{}", page));
}

bool LabPolicy::Wait(PlayerOps& ops, int seconds, bool canShorten, std::string_view timeButton, int page) {
    // On the timer's own page: a page out of sight does not read its timers again on resuming.
    if (Page(page, ops)) return true;
    const int stones = balances_->NowVornStone();
    // Rounded up without adding first, and the second past the end only where it fits: a wait
    // near the largest int must not wrap round to a negative one.
    const int minutes = seconds / kStoneSeconds + (seconds % kStoneSeconds > 0 ? 1 : 0);
    if (canShorten && stones >= minutes) return Press(ops, timeButton);
    if (awayBudget_-- <= 0) return false;
    ops.awaySeconds = seconds < std::numeric_limits<int32_t>::max() ? seconds + 1 : seconds;
    settle_ = kSettleFrames;
    ++steps_;
    return true;
}

bool LabPolicy::Plan(PlayerOps& ops) {
    const int64_t gold = balances_->NowExp();
    auto affordable = [&](int64_t price) {
        // A negative price means there is no next step to buy. It must not reach cheapest_, where
        // it would win over the real prices.
        if (price < 0) return false;
        if (price > gold) {
            cheapest_ = std::min(cheapest_, price);
            return false;
        }
        return true;
    };

    // 1. The next weapon family, and equipping what was bought.
    const std::vector<WeaponInfo>& list = LabForWeapon::weaponList();
    const std::string& equipped = UserInfo::instance().equippedWeapon();
    int equippedIndex = -1;
    for (int i = 0; i < int(list.size()); ++i)
        if (list[size_t(i)].code == equipped) equippedIndex = i;
    for (int i = 0; i < int(list.size()); ++i) {
        const WeaponInfo& w = list[size_t(i)];
        if (w.isHave) continue;
        const DataTableWeapon::Row* row = WeaponRow(w.code);
        if (row && affordable(row->cost())) {
            // Plan runs again from the top after the tab tap, so the purchase is noted only when
            // its own button is pressed; noted earlier, it would appear twice.
            if (Page(kWeapons, ops)) return true;
            Note(fmt::format("bought {}", row->name()));
            return Press(ops, fmt::format("lab:w{}:buy", i));
        }
        break;  // only the next family in the list
    }
    // The owned weapon whose card shows the most damage per minute is the one to carry.
    int best = -1;
    // Starts below zero so that an owned weapon with no damage can still be chosen. 20 damage at
    // 600 rpm rates 12000 and beats 50 at 200, which rates 10000; on a tie the earlier weapon
    // stays.
    double bestRate = -1.0;
    for (int i = 0; i < int(list.size()); ++i) {
        const DataTableWeapon::Row* row = list[size_t(i)].isHave ? WeaponRow(list[size_t(i)].code) : nullptr;
        const double rate = row ? double(row->damage()) * double(row->rpm()) : -1.0;
        if (row && rate > bestRate) {
            best = i;
            bestRate = rate;
        }
    }
    if (best >= 0 && best != equippedIndex) {
        if (Page(kWeapons, ops)) return true;
        // The row cannot be null here, because best is set only for weapons whose row was found.
        Note(fmt::format("equipped {}", WeaponRow(list[size_t(best)].code)->name()));
        return Press(ops, fmt::format("lab:w{}:equip", best));
    }

    // 2. One grade at a time round the list: the equipped weapon, health, then the skills.
    const auto& stats = LabForUser::upgradeList();
    const auto& skills = LabForSkill::skillList();
    for (int k = 0; k < kRoundItems; ++k) {
        // The search starts after the last item upgraded. After health, item 1, round_ is 2 and
        // the order is 2, 3, 4, 0, 1. Items that are at their top or too dear are passed over.
        const int item = (round_ + k) % kRoundItems;
        if (item == 0 && equippedIndex >= 0) {
            const DataTableWeapon::Row* now = WeaponRow(equipped);
            const DataTableWeapon::Row* next =
                now && now->upgrade_code() != "none" ? WeaponRow(now->upgrade_code()) : nullptr;
            if (!next || !affordable(next->cost())) continue;
            const LabUpgradeTimer* timer = weapons_->TimerAt(equippedIndex);
            // The price was checked first, so time and stones go only into an upgrade that can be
            // paid for. A running timer is waited for rather than skipped in favour of the next
            // item.
            if (timer && timer->IsRunning())
                return Wait(ops, timer->nowRemainingTime, true, fmt::format("lab:w{}:time", equippedIndex), kWeapons);
            if (Page(kWeapons, ops)) return true;
            Note(fmt::format("{} grade {}", next->name(), next->rating()));
            round_ = item + 1;
            return Press(ops, fmt::format("lab:w{}:up", equippedIndex));
        }
        if (item == 1 && int(stats.size()) > DataTableUpgrade::HP) {
            const int hp = DataTableUpgrade::HP;
            // The page's rows are set up when it first shows; the price list is the table's.
            const auto* row = DataTable::GetTable<DataTableUpgrade>()->GetRow<DataTableUpgrade::Row>("name", "HP");
            if (!row || !affordable(GradePrice(row->CostArray(), stats[size_t(hp)].Grade))) continue;
            const LabUpgradeTimer& timer = stats_->timers[size_t(hp)];
            // This wait is never shortened with stones, so no timer button is named.
            if (timer.IsRunning()) return Wait(ops, timer.nowRemainingTime, false, {}, kPlayer);
            if (Page(kPlayer, ops)) return true;
            Note(fmt::format("health grade {}", stats[size_t(hp)].Grade + 1));
            round_ = item + 1;
            return Press(ops, fmt::format("lab:u{}:up", hp));
        }
        // Items 2, 3 and 4 are skills 0, 1 and 2. Item 0 without an equipped weapon also arrives
        // here, as -2, and is skipped.
        const int i = item - 2;
        if (i >= 0 && i < int(skills.size()) && i < LabForSkill::kCount) {
            if (!affordable(SkillPrice(skills[size_t(i)]))) continue;
            const LabUpgradeTimer& timer = skills_->timers[size_t(i)];
            if (timer.IsRunning())
                return Wait(ops, timer.nowRemainingTime, true, fmt::format("lab:s{}:time", i), kSkills);
            if (Page(kSkills, ops)) return true;
            Note(fmt::format("{} grade {}", skills[size_t(i)].Name, skills[size_t(i)].Grade + 1));
            round_ = item + 1;
            return Press(ops, fmt::format("lab:s{}:up", i));
        }
    }
    return false;
}

bool LabPolicy::Think(PlayerOps& ops) {
    if (settle_ > 0) {
        --settle_;
        return false;
    }
    if (!Ready()) return false;
    if (leaving_) return true;

    // A message box (a purchase to confirm, a refusal): answered as everywhere else.
    if (const char* answer = MessageBoxAnswer()) {
        Press(ops, answer);
        return false;
    }
    // The wait being shortened: the biggest handful of stones that does not overpay by much.
    if (reduce_ && reduce_->gameObject()->activeInHierarchy()) {
        const int left = reduce_->remainingTime;
        const int stones = balances_->NowVornStone();
        const char* button = left > 30 * kStoneSeconds && stones >= 60  ? "ButtonVornstone60"
                             : left > 5 * kStoneSeconds && stones >= 10 ? "ButtonVornstone10"
                             : stones >= 1                              ? "ButtonVornstone1"
                                                                        : nullptr;
        if (button && left > 0) {
            Press(ops, button);
        } else {
            ops.back = true;  // closes it
            settle_ = kSettleFrames;
        }
        return false;
    }
    // An upgrade popup opened by the last tap: confirm it; one still open after that is closed.
    if (LabPopup* popup = AnyOpenPopup()) {
        if (popup->upgradeButton && popup->upgradeButton->isEnabled() && steps_ < kStepsPerVisit) {
            Press(ops, "lab:pop:up");
        } else {
            ops.back = true;
            settle_ = kSettleFrames;
        }
        return false;
    }
    if (steps_ < kStepsPerVisit && Plan(ops)) return false;

    // Nothing left to buy: remember the cheapest price out of reach, and go.
    nextPrice_ = cheapest_ == std::numeric_limits<int64_t>::max() ? 0 : cheapest_;
    spent_.gold = std::max<int64_t>(0, goldAtStart_ - balances_->NowExp());
    spent_.vornStone = std::max(0, vornStoneAtStart_ - balances_->NowVornStone());
    leaving_ = true;
    Press(ops, "lab:back");
    return false;
}

}  // namespace game
