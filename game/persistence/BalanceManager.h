#pragma once

#include <string>

namespace game {

// Composes the player's move speed from the Speed upgrade, the held weapon's mobility and a
// temporary rate (zoom, stim pack), and holds the chosen control layout.
class BalanceManager {
public:
    enum class CONTROL_UI { UI1 = 0, UI2 = 1, UI3 = 2 };

    static BalanceManager& instance();
    static void ResetInstanceForTest();

    float defaultMoveSpeed = 5.0f;
    float upgradeSpeed = 0.0f;
    float moveSpeedRate = 1.0f;
    std::string originWeaponCode;
    CONTROL_UI nowUI = CONTROL_UI::UI1;

    float nowPlayerMoveSpeed() const { return _nowPlayerMoveSpeed * moveSpeedRate; }
    float nowMoveSpeed() const { return _nowMoveSpeed * moveSpeedRate; }

    void SetPlayerMoveSpeed(float upgradeSpeed, float weaponMobility);
    void ChangeWeaponMobility(float weaponMobility);

private:
    BalanceManager() = default;
    float _nowPlayerMoveSpeed = 0.0f;
    float _nowMoveSpeed = 0.0f;
};

}  // namespace game
