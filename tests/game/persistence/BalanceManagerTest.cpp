/*
 * Checks that player speed is the product of default speed, upgrade, weapon mobility and rate,
 * starting from a reset shared instance.
 */
#include <gtest/gtest.h>

#include "game/persistence/BalanceManager.h"

using game::BalanceManager;

namespace {

TEST(BalanceManager, MoveSpeedComposesUpgradeWeaponAndRate) {
    BalanceManager::ResetInstanceForTest();
    BalanceManager& b = BalanceManager::instance();
    EXPECT_EQ(b.defaultMoveSpeed, 5.0f);
    EXPECT_EQ(b.moveSpeedRate, 1.0f);
    EXPECT_EQ(b.nowUI, BalanceManager::CONTROL_UI::UI1);

    b.SetPlayerMoveSpeed(1.2f, 0.9f);
    EXPECT_EQ(b.upgradeSpeed, 1.2f);
    // Compared exactly, so the factors must be multiplied in the same order as in the code to
    // round alike.
    EXPECT_EQ(b.nowPlayerMoveSpeed(), 5.0f * 1.2f * 0.9f);
    EXPECT_EQ(b.nowMoveSpeed(), 1.2f * 0.9f);

    b.moveSpeedRate = 0.7f;  // zoomed
    EXPECT_EQ(b.nowPlayerMoveSpeed(), 5.0f * 1.2f * 0.9f * 0.7f);

    b.moveSpeedRate = 1.0f;
    b.ChangeWeaponMobility(1.1f);  // weapon changed, upgrade kept
    EXPECT_EQ(b.nowPlayerMoveSpeed(), 5.0f * 1.2f * 1.1f);
    EXPECT_EQ(b.nowMoveSpeed(), 1.2f * 1.1f);
}

}  // namespace
