#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/persistence/DateTimeText.h"

namespace game {

// The player's profile for the whole process. Currencies and lucky boxes are never cached:
// every read goes to the secure store and every write is flushed.
class UserInfo {
public:
    static constexpr std::string_view DEFAULT_WEAPON = "AR_A01";
    static constexpr int LUCKYBOX_MAX = 6;
    static constexpr int64_t GOLD_MAX = 999999999999;

    static UserInfo& instance();
    // A fresh profile, as at process start (tests).
    static void ResetInstanceForTest();

    int nowHP = 0;
    int nowMaxHP = 0;
    int lastOpenStage = 1;  // the stored highest unlocked stage, as read when a run starts
    int ingameTargetFrame = 60;
    int upgradeHP = 0;
    float upgradeMagnetItem = 0.0f;
    float upgradeSpeed = 0.0f;
    int upgradeFist = 0;
    int Hp_Grade = 0;
    float Speed_Grade = 0.0f;
    bool useAutoKick = true;
    bool useFlashshot = true;
    int nowResolution = 0;
    bool useScreenEffect = true;
    DateTime RemoveAdEndTime = DateTimeText::MinValue;

    // How the crosshair looks, how zoom is held and which screen flashes play.
    static constexpr int kCrossHairColors = 5;  // the crosshair's palette
    static constexpr int kCrossHairSizeMin = 50, kCrossHairSizeMax = 200, kCrossHairSizeStep = 25;
    int crossHairColor = 0;      // index into the palette
    int crossHairSize = 100;     // percent of the drawn size
    bool useZoomToggle = false;  // a press zooms in, the next press zooms out
    bool useDamageFlash = true;
    bool useStimFlash = true;
    // Read from the plain store; a value out of range is the default (and is not kept).
    void LoadAccessibility();
    // Writes them to the plain store (the caller flushes it).
    void StoreAccessibility() const;

    // Derived stats: set only by SettingUpgrade.
    int fistDamage() const { return fistDamage_; }
    float fistMobility() const { return fistMobility_; }
    float fistRange() const { return fistRange_; }
    int rocketDamage() const { return rocketDamage_; }
    float rocketMobility() const { return rocketMobility_; }
    float rocketRange() const { return rocketRange_; }
    float stimpackDamageRate() const { return stimpackDamageRate_; }
    float stimpackRatePlus() const { return stimpackRatePlus_; }
    float stimpackRateMinus() const { return stimpackRateMinus_; }
    int kickDamage() const { return kickDamage_; }
    float kickCoolTime() const { return kickCoolTime_; }

    // The equipped weapon code; "AR_A01" when none is known yet. Setting writes the secure key.
    const std::string& equippedWeapon();
    void SetEquippedWeapon(std::string_view code);
    const std::string& equippedSkill() const { return _equippedSkill; }
    void SetEquippedSkill(std::string_view name);

    int64_t Gold() const;
    void SetGold(int64_t value) { SaveGoldToLocal(value); }
    int VornStone() const;
    void SetVornStone(int value) { SaveVornStoneToLocal(value); }
    int LuckyBox() const;
    void SetLuckyBox(int value) { SaveLuckyBoxToLocal(value); }

    // Each flushes the store (inside a SecurityPlayerPrefs::Batch, with the batch's other
    // writes); false when that failed (the store reports it, every time), and the value then
    // waits in memory for the next save that succeeds.
    bool SaveGoldToLocal(int64_t gold);  // capped at GOLD_MAX
    bool SaveVornStoneToLocal(int count);
    bool SaveLuckyBoxToLocal(int count);  // capped at LUCKYBOX_MAX

    int GetNowVornStoneMinute() const { return CheckActiveRemoveAdTime() ? 2 : 1; }
    bool CheckActiveRemoveAdTime() const;
    void LoadRemoveAdTime();
    void SetRemoveAdTime(int minute);

    // Recomputes the stat upgrades and every derived stat from the stored lists and the
    // upgrade table. Called at the start of each battle.
    void SettingUpgrade();
    // The same with the upgrade table's value lists given (HP, MagnetItem, Speed rows).
    void SettingUpgrade(std::span<const int> hpValues, std::span<const float> magnetValues,
                        std::span<const float> speedValues);

private:
    UserInfo() = default;
    void SetFistStats(int grade);
    void SetSkillStats(int rocket, int stimpack, int kick);

    std::string _equippedWeapon;
    std::string _equippedSkill = "Rocket";

    // Grade-1 values until the first SettingUpgrade.
    int fistDamage_ = 100;
    float fistMobility_ = 1.2f;
    float fistRange_ = 2.0f;
    int rocketDamage_ = 300;
    float rocketMobility_ = 1.15f;
    float rocketRange_ = 7.0f;
    float stimpackDamageRate_ = 1.1f;
    float stimpackRatePlus_ = 1.05f;
    float stimpackRateMinus_ = 0.95f;
    int kickDamage_ = 140;
    float kickCoolTime_ = 1.5f;
};

}  // namespace game
