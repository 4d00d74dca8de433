#pragma once
#include <array>
#include <string>
#include <string_view>

namespace game {

// Every preference key the game stores. Secure keys go through SecurityPlayerPrefs (hashed
// name, encrypted value); plain keys go straight into engine::PlayerPrefs.
struct PrefsKey {
    // Secure: currencies and lucky boxes.
    static constexpr std::string_view EXP = "EXP";              // long, Gold
    static constexpr std::string_view VornStone = "VornStone";  // int
    static constexpr std::string_view LuckyBox = "LuckyBox";    // int, at most 6
    // Secure: progress and flags.
    static constexpr std::string_view LastOpenStage = "LastOpenStage";        // int; 101 = endless opened
    static constexpr std::string_view FirstPlay = "FirstPlay";                // int
    static constexpr std::string_view NewUser = "NewUser";                    // int; 999999 once granted
    static constexpr std::string_view OpenEndlessStage = "OpenEndlessStage";  // int; default -1
    static constexpr std::string_view EquipWeapon = "EquipWeapon";            // weapon code
    static constexpr std::string_view EquipSkill = "EquipSkill";              // skill name
    // Secure: the lab's stored lists (JSON).
    static constexpr std::string_view WeaponInfo = "WeaponInfo";
    static constexpr std::string_view UpgradeInfo = "UpgradeInfo";
    static constexpr std::string_view SkillInfo = "SkillInfo";
    // Secure: upgrade timers (date-time text); weapons append their `name`.
    static constexpr std::string_view UpgradeRemainingTime_ = "UpgradeRemainingTime_";
    static constexpr std::string_view UpgradeRemainingTime_HP = "UpgradeRemainingTime_HP";
    static constexpr std::string_view UpgradeRemainingTime_MagnetItem = "UpgradeRemainingTime_MagnetItem";
    static constexpr std::string_view UpgradeRemainingTime_Speed = "UpgradeRemainingTime_Speed";
    static constexpr std::string_view UpgradeRemainingTime_Fist = "UpgradeRemainingTime_Fist";
    static constexpr std::string_view UpgradeRemainingTime_Rocket = "UpgradeRemainingTime_Rocket";
    static constexpr std::string_view UpgradeRemainingTime_Stimpack = "UpgradeRemainingTime_Stimpack";
    static constexpr std::string_view UpgradeRemainingTime_Kick = "UpgradeRemainingTime_Kick";
    // Secure: clocks.
    static constexpr std::string_view NextBoxGetTime = "NextBoxGetTime";    // UTC date-time text
    static constexpr std::string_view RemoveAdEndTime = "RemoveAdEndTime";  // local date-time text
    static constexpr std::string_view ViewAdInfo = "ViewAdInfo";            // "<short date>,<count>"

    // Plain: options.
    static constexpr std::string_view RotateSensitivity = "RotateSensitivity";  // float, 0.2
    static constexpr std::string_view AimAssist = "AimAssist";                  // float, 1
    static constexpr std::string_view ControlUI = "ControlUI";                  // int, 0
    static constexpr std::string_view Language = "Language";                    // string
    static constexpr std::string_view AutoKick = "AutoKick";                    // int, 1
    static constexpr std::string_view Flashshot = "Flashshot";                  // int, 1
    static constexpr std::string_view ScreenEffect = "ScreenEffect";            // int, 1
    static constexpr std::string_view FrameSkip = "FrameSkip";                  // int, 60
    static constexpr std::string_view Resolution = "Resolution";                // int, 0
    static constexpr std::string_view DisplayRatePopup = "DisplayRatePopup";    // int, 5
    static constexpr std::string_view DeviceWidth = "DeviceWidth";              // int
    static constexpr std::string_view DeviceHeight = "DeviceHeight";            // int
    static constexpr std::string_view UIScale = "UIScale";                      // int percent, 100

    // Plain: the crosshair, zoom and screen flashes a player may change.
    static constexpr std::string_view CrossHairColor = "CrossHairColor";  // int, 0 (white)
    static constexpr std::string_view CrossHairSize = "CrossHairSize";    // int, percent, 100
    static constexpr std::string_view ZoomToggle = "ZoomToggle";          // int, 0 (hold to zoom)
    static constexpr std::string_view DamageFlash = "DamageFlash";        // int, 1
    static constexpr std::string_view StimFlash = "StimFlash";            // int, 1
    // Plain: the player's arrangement of a touch layout's buttons (JSON); the layout's number,
    // 1 to 3, is appended.
    static constexpr std::string_view HudLayout_ = "HudLayout";

    // Defaults on read, where a key has one fixed default.
    struct Default {
        static constexpr int LastOpenStage = 1;
        static constexpr int FirstPlay = 0;
        static constexpr int NewUser = 0;
        static constexpr int OpenEndlessStage = -1;
        static constexpr std::string_view EquipSkill = "Rocket";
        static constexpr float RotateSensitivity = 0.2f;
        static constexpr float AimAssist = 1.0f;
        static constexpr int ControlUI = 0;
        static constexpr int AutoKick = 1;
        static constexpr int Flashshot = 1;
        static constexpr int ScreenEffect = 1;
        static constexpr int FrameSkip = 60;
        static constexpr int Resolution = 0;
        static constexpr int DisplayRatePopup = 5;
        static constexpr int CrossHairColor = 0;
        static constexpr int CrossHairSize = 100;
        static constexpr int ZoomToggle = 0;
        static constexpr int DamageFlash = 1;
        static constexpr int StimFlash = 1;
        static constexpr int UIScale = 100;
    };

    // The timer key of one weapon (by its `name`, shared by all its grades).
    static std::string WeaponUpgradeTime(std::string_view weaponName) {
        return std::string(UpgradeRemainingTime_) + std::string(weaponName);
    }

    // The arrangement key of a touch layout (0 for the first).
    static std::string HudLayout(int layout) { return std::string(HudLayout_) + std::to_string(layout + 1); }

    // Every fixed secure key (the per-weapon timers come on top).
    static constexpr std::array<std::string_view, 22> secureKeys = {EXP,
                                                                    VornStone,
                                                                    LuckyBox,
                                                                    LastOpenStage,
                                                                    FirstPlay,
                                                                    NewUser,
                                                                    OpenEndlessStage,
                                                                    EquipWeapon,
                                                                    EquipSkill,
                                                                    WeaponInfo,
                                                                    UpgradeInfo,
                                                                    SkillInfo,
                                                                    UpgradeRemainingTime_HP,
                                                                    UpgradeRemainingTime_MagnetItem,
                                                                    UpgradeRemainingTime_Speed,
                                                                    UpgradeRemainingTime_Fist,
                                                                    UpgradeRemainingTime_Rocket,
                                                                    UpgradeRemainingTime_Stimpack,
                                                                    UpgradeRemainingTime_Kick,
                                                                    NextBoxGetTime,
                                                                    RemoveAdEndTime,
                                                                    ViewAdInfo};
};

}  // namespace game
