/*
 * Builds one card per stored weapon and handles buying, equipping, upgrading and the wait after an
 * upgrade. A weapon's position in weaponList ties everything together: it is the card's object
 * name, the timer's index, upgradeIndex and the value the button handlers capture. The code stored
 * at that position changes with an upgrade, but the position does not, so the list must not be
 * reordered while the page lives. Awake builds the cards and their timers, which LoadTimers and
 * Update then work on. Purchases and upgrades end in SaveData, which writes the whole list.
 */
#include "game/lab/LabForWeapon.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "game/data/DataTable.h"
#include "game/lab/LabStatText.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/lab/SaveLabData.h"
#include "game/lab/UpgradePopup.h"
#include "game/lab/WeaponItem.h"
#include "game/persistence/LabListJson.h"
#include "game/persistence/LabLists.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"
#include "game/popups/PopupManager.h"

namespace game {

namespace {
// Kept as an optional so that hasWeaponList can tell a list never loaded from one that is empty.
std::optional<std::vector<WeaponInfo>>& StoredList() {
    static std::optional<std::vector<WeaponInfo>> list;
    return list;
}

void Set(engine::UILabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

engine::UILabel* ButtonLabel(engine::UIButton* button) {
    return button ? button->gameObject()->GetComponentInChildren<engine::UILabel>(true) : nullptr;
}

constexpr glm::vec4 kBlack{0, 0, 0, 1}, kRed{1.0f, 0.36f, 0.36f, 1};
}  // namespace

// Loads on the first call. The reference stays good until ForgetWeaponListForTest drops the list.
std::vector<WeaponInfo>& LabForWeapon::weaponList() {
    if (!StoredList()) StoredList() = LabLists::LoadWeaponList();
    return *StoredList();
}

// Asks without loading, unlike weaponList().
bool LabForWeapon::hasWeaponList() { return StoredList().has_value(); }
void LabForWeapon::ForgetWeaponListForTest() { StoredList().reset(); }

const DataTableWeapon& LabForWeapon::weapons() const { return *DataTable::GetTable<DataTableWeapon>(); }

// Finds a card by its object name, not by its place in itemList, because entries without a card
// are left out there. If entry 2 of five has no table row, the card of entry 3 is itemList[2] but
// is named "3". Returns null when the entry has no card.
WeaponItem* LabForWeapon::Item(int index) const {
    for (const auto& item : itemList)
        if (item && item->gameObject()->name == std::to_string(index)) return item.Get();
    return nullptr;
}

// The map is ordered by weapon name, so an index needs a search. The pointer stays valid when more
// timers are added, as std::map does not move its elements. Null means the weapon got no card.
LabForWeapon::RemainingTimeInfo* LabForWeapon::TimerAt(int index) {
    for (auto& [name, timer] : dicRemainingTime)
        if (timer.index == index) return &timer;
    return nullptr;
}

void LabForWeapon::Awake() {
    const std::vector<WeaponInfo>& list = weaponList();
    for (int i = 0; i < int(list.size()); ++i) SettingItem(i);
    if (!nowWeaponEquipButton && !itemList.empty()) {
        // The stored equipped weapon is not in the list: fall back to the default one.
        const Row* fallback = weapons().GetRow<Row>("code", UserInfo::DEFAULT_WEAPON);
        // The first card is the last resort, so some weapon gets equipped even if the default one
        // has no card.
        WeaponItem* chosen = itemList.front().Get();
        // Compared by name because an upgrade replaces the code in the list while the card keeps
        // its name.
        for (const auto& item : itemList)
            if (fallback && item->strName == fallback->name()) chosen = item.Get();
        // SettingItem names each card with its plain list index, which is what makes this
        // conversion work.
        const int index = std::stoi(chosen->gameObject()->name);
        // Looked up through the stored code, so the panel shows the grade the player has and not
        // the default row's.
        const Row* row = weapons().GetRow<Row>("code", list[size_t(index)].code);
        nowWeaponEquipButton = chosen->equipButton;
        if (nowWeaponEquipButton) nowWeaponEquipButton->SetIsEnabled(false);
        if (row) SetEquipped(ButtonLabel(nowWeaponEquipButton), *row);
        UserInfo::instance().SetEquippedWeapon(list[size_t(index)].code);
    }
    // Laid out once, after all cards exist.
    if (table) table->Reposition();
    if (scollView) scollView->ResetPosition();
}

void LabForWeapon::SettingItem(int i) {
    const WeaponInfo& entry = weaponList()[size_t(i)];
    const Row* row = weapons().GetRow<Row>("code", entry.code);
    if (!row || !itemTemplate || !table) return;  // a code the table no longer knows gets no card
    engine::GameObject* go = itemTemplate->Instantiate(table->transform());
    // This name is the card's identity for Item() and for the fallback in Awake.
    go->name = std::to_string(i);
    auto* item = go->GetComponent<WeaponItem>();
    if (!item) return;
    item->Setup(row->name(), row->rating(), [this](const std::string& name) { OnClickReduceRemainingTime(name); });
    // The handlers capture the position and not the code, since an upgrade would leave a captured
    // code out of date.
    if (item->buyButton) item->buyButton->onClick.Add([this, i] { Buy(i); });
    if (item->equipButton) item->equipButton->onClick.Add([this, i, button = item->equipButton] { Equip(i, button); });
    if (item->upgradeButton) item->upgradeButton->onClick.Add([this, i] { ShowUpgradePopup(i); });
    // Marks this card as the current one; when no card gets here, Awake chooses a fallback.
    if (entry.code == UserInfo::instance().equippedWeapon()) {
        nowWeaponEquipButton = item->equipButton;
        if (nowWeaponEquipButton) nowWeaponEquipButton->SetIsEnabled(false);
        SetEquipped(ButtonLabel(nowWeaponEquipButton), *row);
    }
    item->SetOwned(entry.isHave);
    if (engine::UILabel* price = ButtonLabel(item->buyButton))
        price->SetText(engine::TextFormat::Number(row->cost(), "n0"));
    // Creates the timer under the weapon's name. Names must be unique in the list, because two
    // entries with one name would share a timer and the later index would replace the earlier.
    RemainingTimeInfo& timer = dicRemainingTime[row->name()];
    timer.index = i;
    // The storage key is made from the name, so it stays the same when an upgrade changes the
    // code.
    timer.key = PrefsKey::WeaponUpgradeTime(row->name());
    timer.labelRemainingTime = item->upgradeRemainingTime;
    if (engine::UILabel* label = item->upgradeRemainingTime) {
        // Tapping the running timer offers to shorten it.
        if (auto* button = label->gameObject()->GetComponentInParent<engine::UIButton>())
            button->onClick.Add([item = engine::Ref<WeaponItem>(item)] {
                if (item) item->OnClickUpgradeRemainingTime();
            });
    }
    itemList.emplace_back(item);
}

void LabForWeapon::Start() {
    if (upgradePopup) upgradePopup->upgradeComplete = [this](const Row& row) { UpgradeComplete(row); };
}

void LabForWeapon::OnEnable() { LoadTimers(); }

void LabForWeapon::OnApplicationPause(bool paused) {
    if (!paused) LoadTimers();
}

// Relies on the index and key that SettingItem gave each timer. An index past the list or a code
// without a row loads with grade 0.
void LabForWeapon::LoadTimers() {
    const std::vector<WeaponInfo>& list = weaponList();
    for (auto& [name, timer] : dicRemainingTime) {
        // The grade is the one of the code stored for the card.
        const Row* row =
            timer.index < int(list.size()) ? weapons().GetRow<Row>("code", list[size_t(timer.index)].code) : nullptr;
        timer.Load(row ? row->rating() : 0);
    }
    if (scollView) scollView->ResetPosition();
}

void LabForWeapon::Update() {
    const float now = engine::Time::time;
    for (auto& [name, timer] : dicRemainingTime) timer.Step(now);
}

// Only asks the question; the purchase itself happens in the callback on confirmation.
void LabForWeapon::Buy(int i) {
    if (i < 0 || i >= int(weaponList().size())) return;
    const Row* row = weapons().GetRow<Row>("code", weaponList()[size_t(i)].code);
    PopupManager* popups = PopupManager::instance;
    if (!row || !popups) return;
    const std::string message =
        engine::TextFormat::Format(engine::Localization::Get("Msg_BuyWeapon"), row->name(), row->cost());
    // Copied into the callback, so the player pays the price that the message showed.
    const int cost = row->cost();
    popups->ShowMessageBoxConfirm(engine::Localization::Get("Title_BuyWeapon"), message,
                                  [self = engine::Ref<LabForWeapon>(this), i, cost] {
                                      if (!self || !self->saveLabData) return;
                                      SaveLabData& lab = *self->saveLabData;
                                      // Tested on confirmation and not when the box opens, because
                                      // the balance may have changed in between. A balance equal
                                      // to the cost is enough and leaves 0.
                                      if (lab.NowExp() < cost) {
                                          if (PopupManager* p = PopupManager::instance)
                                              p->ShowMessageBoxSimple("",
                                                                      engine::Localization::Get("Msg_NotEnoughGold"));
                                          return;
                                      }
                                      if (self->resultSound) self->resultSound->Play();
                                      // The price and the weapon reach the disk in one save.
                                      SecurityPlayerPrefs::Batch purchase;
                                      // Payment, ownership and SaveData all have to run while
                                      // `purchase` is in scope to share that one save.
                                      lab.SetNowExp(lab.NowExp() - cost);
                                      weaponList()[size_t(i)].isHave = true;
                                      if (WeaponItem* item = self->Item(i)) item->SetOwned(true);
                                      self->SaveData();
                                  });
}

// Moves the equipped mark from the old card to the new one. The old button is released first, so
// that equipping the same card again still ends with its button disabled.
void LabForWeapon::Equip(int i, engine::UIButton* button) {
    if (i < 0 || i >= int(weaponList().size())) return;
    if (nowWeaponEquipButton) {
        nowWeaponEquipButton->SetIsEnabled(true);
        if (engine::UILabel* label = ButtonLabel(nowWeaponEquipButton)) {
            label->SetText(engine::Localization::Get("Equip"));
            label->color = kBlack;
        }
    }
    const std::string& code = weaponList()[size_t(i)].code;
    UserInfo::instance().SetEquippedWeapon(code);
    nowWeaponEquipButton = button;
    if (button) button->SetIsEnabled(false);
    if (const Row* row = weapons().GetRow<Row>("code", code)) SetEquipped(ButtonLabel(button), *row);
}

// Styles the button label and fills the details panel from the same row, so the two agree. The
// label may be null; the panel is filled anyway.
void LabForWeapon::SetEquipped(engine::UILabel* label, const Row& row) {
    if (label) {
        label->SetText(engine::Localization::Get("Equipped"));
        label->color = kRed;
    }
    Set(itemName, row.name());
    Set(itemRating, engine::TextFormat::Format(engine::Localization::Get("Grade"), row.rating()));
    // Damage 12 with oneshot 8 shows as "12×8".
    Set(statusArr[0], engine::TextFormat::Format("{0}×{1}", row.damage(), row.oneshot()));
    Set(statusArr[1], LabStatText::Number(row.rpm()));
    // Accuracy is shown as a spread: 300 gives 1000 / 300 = 3.33, rounded up to 4.
    Set(statusArr[2], LabStatText::Number(LabStatText::Spread(row.accuracy())));
    Set(statusArr[3], LabStatText::Number(row.mobility()));
    Set(statusArr[4], engine::TextFormat::Format("{0}/{1}", row.bullet(), row.magazine()));
    // The text key is built from the row: a forder_name of "abc" looks up "Explain_abc".
    Set(expalin, engine::Localization::Get(engine::TextFormat::Format("Explain_{0}", row.forder_name())));
}

void LabForWeapon::ShowUpgradePopup(int i) {
    if (i < 0 || i >= int(weaponList().size())) return;
    // A running wait blocks the popup; a weapon without a timer is not held back.
    RemainingTimeInfo* timer = TimerAt(i);
    if (timer && timer->IsRunning()) return;
    // UpgradeComplete receives only the new row, so the entry to change is remembered here.
    upgradeIndex = i;
    if (upgradePopup) upgradePopup->Setup(weaponList()[size_t(i)].code);
}

void LabForWeapon::UpgradeComplete(const Row& upgraded) {
    if (resultSound) resultSound->Play();
    WeaponInfo& entry = weaponList()[size_t(upgradeIndex)];
    // Has to come before entry.code is replaced: the comparison needs the old code, and with the
    // new one the equipped weapon would no longer be recognised and would stay on its former
    // grade.
    if (entry.code == UserInfo::instance().equippedWeapon()) {
        UserInfo::instance().SetEquippedWeapon(upgraded.code());
        SetEquipped(ButtonLabel(nowWeaponEquipButton), upgraded);
    }
    entry.code = upgraded.code();
    if (WeaponItem* item = Item(upgradeIndex)) item->SetRating(upgraded.rating());
    // The length of the wait follows from the rating just reached, not the one left behind.
    if (RemainingTimeInfo* timer = TimerAt(upgradeIndex))
        timer->Begin(PopupReduceRemainingTime::GetUpgradeDelaytime(upgraded.rating()));
    SaveData();
}

// Cards know their weapon by name, so this turns the name into the list index that the popup
// passes back as `type`.
void LabForWeapon::OnClickReduceRemainingTime(const std::string& name) {
    auto it = dicRemainingTime.find(name);
    if (it == dicRemainingTime.end() || !popupReduceRemainingTime) return;
    popupReduceRemainingTime->Setup(it->second.nowRemainingTime, it->second.index,
                                    [self = engine::Ref<LabForWeapon>(this)](int type, int seconds) {
                                        if (self) self->ReduceRemainingTime(type, seconds);
                                    });
}

void LabForWeapon::ReduceRemainingTime(int type, int seconds) {
    if (RemainingTimeInfo* timer = TimerAt(type)) timer->Reduce(seconds);
}

void LabForWeapon::SaveData() { LabLists::SaveWeaponList(weaponList()); }

std::string LabForWeapon::GetData() const { return LabListJson::ToJson(std::span<const WeaponInfo>(weaponList())); }

// Clears what is stored but not the list in memory, which is why the player is asked to restart.
void LabForWeapon::ResetData() {
    SecurityPlayerPrefs::DeleteKey(PrefsKey::EquipWeapon);
    SecurityPlayerPrefs::DeleteKey(PrefsKey::WeaponInfo);
    // Goes through the table rather than the cards, so it also covers weapons that have no card.
    // Rows sharing a name just delete the same key again.
    for (const Row& row : weapons().GetRows<Row>())
        SecurityPlayerPrefs::DeleteKey(PrefsKey::WeaponUpgradeTime(row.name()));
    if (PopupManager* popups = PopupManager::instance)
        popups->ShowMessageBoxSimple("", engine::Localization::Get("Msg_RestartGame"));
}

}  // namespace game
