/*
 * Declares the player page, whose arrays all share the stat index: labels, buttons, keys and
 * timers at position i belong together. The widgets and popups are plain pointers that the page
 * does not own, and the code tests them for null before use. Grades live in a static list outside
 * the instance, while rows and timers belong to each page.
 */
#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/data/DataTableUpgrade.h"
#include "game/lab/LabUpgradeTimer.h"
#include "game/persistence/LocalDataClass.h"

namespace engine {
class AudioSource;
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class PlayerUpgradePopup;
class PopupReduceRemainingTime;
class SaveLabData;

// The lab's player page: health, item magnet, move speed and fist, each with its grade, next
// price, current value and upgrade timer. Stat i is DataTableUpgrade::Type i everywhere.
class LabForUser : public engine::Behaviour {
public:
    static constexpr int kCount = DataTableUpgrade::MAX;
    // Storage keys in stat order. A stat added without a name here would still compile, and its
    // timer would get an empty key.
    static constexpr std::array<std::string_view, kCount> UpgradeRemainingTimeKeys = {"UpgradeRemainingTime_HP",
                                                                                      "UpgradeRemainingTime_MagnetItem",
                                                                                      "UpgradeRemainingTime_Speed",
                                                                                      "UpgradeRemainingTime_Fist"};

    // Within this class only the Gold and VornStone cheats use it; UpgradeComplete charges
    // nothing.
    SaveLabData* saveLabData = nullptr;
    PopupReduceRemainingTime* popupReduceRemainingTime = nullptr;
    std::array<engine::UILabel*, kCount> nowLevels{}, costs{}, stats{}, upgradeRemainingTimes{};
    std::array<engine::UIButton*, kCount> upgradeButtons{};
    PlayerUpgradePopup* upgradePopup = nullptr;
    engine::AudioSource* resultSound = nullptr;
    // Borrowed from the data table and filled by Awake; the table's rows must outlive the page.
    std::vector<const DataTableUpgrade::Row*> upgradeRows;
    // Set by Upgrade, read by UpgradeComplete.
    int upgradeIndex = 0;
    std::array<LabUpgradeTimer, kCount> timers;

    // The stored stat grades, loaded on the first visit and kept for the process.
    static std::vector<LocalDataClass::UpgradeInfo>& upgradeList();
    // Drops the list so that the next upgradeList() loads it again. References obtained earlier
    // dangle afterwards.
    static void ForgetUpgradeListForTest();

    void Upgrade(int i);
    void UpgradeComplete(int newGrade);
    void ReduceRemainingTime(int type, int seconds);
    void ViewAdsForUpgrade(int i);
    // The forms without a parameter each pass on one fixed stat index.
    void ViewAdsForUpgradeHP() { ViewAdsForUpgrade(DataTableUpgrade::HP); }
    void ViewAdsForUpgradeMagnetItem() { ViewAdsForUpgrade(DataTableUpgrade::MagnetItem); }
    void ViewAdsForUpgradeSpeed() { ViewAdsForUpgrade(DataTableUpgrade::Speed); }
    void ViewAdsForUpgradeFist() { ViewAdsForUpgrade(DataTableUpgrade::Fist); }
    std::string GetData() const;
    void SaveData();
    void Reset();
    void GoldCheat();
    void VideoCheat();
    void VornstoneCheat();
    void Setting(int i);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void LoadTimers();
};

}  // namespace game
