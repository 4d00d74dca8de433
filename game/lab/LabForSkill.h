#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/data/DataTableSkill.h"
#include "game/lab/LabUpgradeTimer.h"
#include "game/persistence/LocalDataClass.h"

namespace engine {
class AudioSource;
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

class PopupReduceRemainingTime;
class SaveLabData;
class SkillUpgradePopup;

// The lab's skill page: the rocket, the stim pack and the kick with their grades, stats and
// upgrade timers (skill 0 = Rocket, 1 = Stimpack, 2 = Kick), and the skill taken into battle.
class LabForSkill : public engine::Behaviour {
public:
    static constexpr int kCount = 3;
    static constexpr std::array<std::string_view, kCount> UpgradeRemainingTimeKeys = {"UpgradeRemainingTime_Rocket",
                                                                                      "UpgradeRemainingTime_Stimpack",
                                                                                      "UpgradeRemainingTime_Kick"};

    SaveLabData* saveLabData = nullptr;
    PopupReduceRemainingTime* popupReduceRemainingTime = nullptr;
    // The label arrays stand in the scene's order: Stimpack, Kick, Rocket.
    std::array<engine::UILabel*, kCount> statusLables{}, gradeLables{}, explainLables{};
    std::array<engine::UIButton*, kCount> upgradeButtons{};
    std::array<engine::UIButton*, kCount> equipButtons{};  // by skill index
    SkillUpgradePopup* upgradePopup = nullptr;
    engine::AudioSource* resultSound = nullptr;
    std::array<engine::UILabel*, kCount> upgradeRemainingTimes{};  // by skill index
    std::vector<const DataTableSkill::Row*> skillRows;
    int upgradeIndex = 0;
    std::array<LabUpgradeTimer, kCount> timers;

    // The stored skill grades, loaded on the first visit and kept for the process.
    static std::vector<LocalDataClass::UpgradeInfo>& skillList();
    static void ForgetSkillListForTest();
    // Where skill i's texts stand in the label arrays.
    static int LabelIndex(int skill);

    void ShowRocketUpgradePopup() { ShowUpgradePopup(0); }
    void ShowStimPackUpgradePopup() { ShowUpgradePopup(1); }
    void ShowKickUpgradePopup() { ShowUpgradePopup(2); }
    void ShowUpgradePopup(int i);
    void OnClickReduceRemainingTimeRocket() { OnClickReduceRemainingTime(0); }
    void OnClickReduceRemainingTimeStimPack() { OnClickReduceRemainingTime(1); }
    void OnClickReduceRemainingTimeKick() { OnClickReduceRemainingTime(2); }
    void OnClickReduceRemainingTime(int i);
    void UpgradeComplete(int newGrade);
    void ReduceRemainingTime(int type, int seconds);
    void Equip(int i);
    void SaveData();
    void Reset();
    void Setting();
    // The lab card's text of skill i at its grade, with its mark-up.
    static std::string StatusText(std::string_view skillName, int grade);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void LoadTimers();
    void ShowEquipped();
};

}  // namespace game
