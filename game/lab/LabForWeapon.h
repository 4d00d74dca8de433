#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/data/DataTableWeapon.h"
#include "game/lab/LabUpgradeTimer.h"
#include "game/persistence/WeaponInfo.h"

namespace engine {
class AudioSource;
class Prefab;
class UIButton;
class UILabel;
class UIScrollView;
class UITable;
}  // namespace engine

namespace game {

class PopupReduceRemainingTime;
class SaveLabData;
class UpgradePopup;
class WeaponItem;

// The lab's weapon page: every weapon as a card to buy, equip and upgrade, the equipped
// weapon's panel, and one upgrade timer per weapon.
class LabForWeapon : public engine::Behaviour {
public:
    using Row = DataTableWeapon::Row;
    using RemainingTimeInfo = LabUpgradeTimer;

    SaveLabData* saveLabData = nullptr;
    PopupReduceRemainingTime* popupReduceRemainingTime = nullptr;
    engine::UIScrollView* scollView = nullptr;
    engine::UITable* table = nullptr;
    std::shared_ptr<engine::Prefab> itemTemplate;  // one card, with a WeaponItem
    UpgradePopup* upgradePopup = nullptr;
    engine::AudioSource* resultSound = nullptr;
    engine::UILabel* itemName = nullptr;
    engine::UILabel* itemRating = nullptr;
    std::array<engine::UILabel*, 5> statusArr{};
    engine::UILabel* expalin = nullptr;

    // The owned-weapon list, loaded on the first visit and kept for the process.
    static std::vector<WeaponInfo>& weaponList();
    static bool hasWeaponList();
    static void ForgetWeaponListForTest();

    std::vector<engine::Ref<WeaponItem>> itemList;
    std::map<std::string, RemainingTimeInfo, std::less<>> dicRemainingTime;
    engine::UIButton* nowWeaponEquipButton = nullptr;
    int upgradeIndex = 0;

    void Buy(int index);
    void Equip(int index, engine::UIButton* button);
    void ShowUpgradePopup(int index);
    void OnClickReduceRemainingTime(const std::string& name);
    void UpgradeComplete(const Row& upgradedData);
    void ReduceRemainingTime(int type, int seconds);
    void SaveData();
    std::string GetData() const;
    void ResetData();

    RemainingTimeInfo* TimerAt(int index);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void SettingItem(int index);
    void SetEquipped(engine::UILabel* label, const Row& row);
    void LoadTimers();
    const DataTableWeapon& weapons() const;
    WeaponItem* Item(int index) const;
};

}  // namespace game
