#include "engine/core/Input.h"
#include "game/hud/DesktopControls.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace {

using engine::GameAction;
using engine::Input;

// The zoom operation held on the desktop does what the zoom button does, by weapon class: a
// rifle zooms while it is held, a sniper rifle looks through its scope and fires on release.
class DesktopZoomTest : public weapon_test::WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        Input::Reset();
        battle->_characterWeapon = weapon;
        hud->characterWeapon = weapon;
        hud->playerUnit = player;
        hud->StartGame();  // the desktop acts while the HUD's controls do
        player->gameObject()->AddComponent<game::DesktopControls>();
    }
    void TearDown() override {
        Input::Reset();
        WeaponTest::TearDown();
    }
    void Hold(GameAction a, bool held) {
        Input::BeginFrame();
        Input::Press(a, held);
        Step();
    }
    // One press and release of zoom, on the desktop binding or on the zoom button (the HUD's
    // listeners).
    void Click(bool byKey) {
        if (byKey) {
            Hold(GameAction::Zoom, true);
            Hold(GameAction::Zoom, false);
        } else {
            hud->OnZoomBegin();
            hud->OnZoomEnd();
            Step();
        }
    }
    static float Rate() { return game::BalanceManager::instance().moveSpeedRate; }
};

TEST_F(DesktopZoomTest, HoldingZoomZoomsARifleAndReleasingTheScopeFiresOnce) {
    Equip("AR_A01");
    Hold(GameAction::Zoom, true);
    EXPECT_TRUE(weapon->IsZoom());
    RunFor(0.1);
    EXPECT_TRUE(weapon->IsZoom());
    Hold(GameAction::Zoom, false);
    EXPECT_FALSE(weapon->IsZoom());

    Equip("SR_A01");
    RunFor(1.0);
    const int rounds = Current().bullet;
    Hold(GameAction::Zoom, true);
    EXPECT_TRUE(weapon->IsZoom());
    RunFor(0.5);
    EXPECT_EQ(Current().bullet, rounds) << "no shot while the scope is up";
    Hold(GameAction::Zoom, false);
    RunFor(0.3);
    EXPECT_FALSE(weapon->IsZoom());
    EXPECT_EQ(Current().bullet, rounds - 1);
}

// Toggled zoom: each press flips the zoom and a release does nothing, on the button and the key.
TEST_F(DesktopZoomTest, HoldZoomsWhileHeldAndToggleFlipsOnEachPress) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "key" : "button");
        Equip("AR_A01");
        game::UserInfo::instance().useZoomToggle = false;
        Click(byKey);
        EXPECT_FALSE(weapon->IsZoom()) << "held: the release lets go";

        game::UserInfo::instance().useZoomToggle = true;
        Click(byKey);
        EXPECT_TRUE(weapon->IsZoom());
        EXPECT_FLOAT_EQ(Rate(), 0.7f);
        RunFor(0.5);
        EXPECT_TRUE(weapon->isFire) << "a rifle fires on from 0.2 s while the zoom stays on";
        Click(byKey);
        EXPECT_FALSE(weapon->IsZoom());
        EXPECT_FALSE(weapon->isFire);
        EXPECT_FLOAT_EQ(Rate(), 1.0f);
    }
}

TEST_F(DesktopZoomTest, AToggledZoomThatAReloadEndedIsTakenAgainByTheNextPress) {
    game::UserInfo::instance().useZoomToggle = true;
    Equip("AR_A01");
    Click(false);
    ASSERT_TRUE(weapon->IsZoom());
    weapon->SetZoom(false, false);  // as a reload or a weapon change ends it
    Click(false);
    EXPECT_TRUE(weapon->IsZoom());
    Click(false);
    EXPECT_FALSE(weapon->IsZoom());
}

TEST_F(DesktopZoomTest, AToggledSniperScopeFiresOnTheSecondPress) {
    game::UserInfo::instance().useZoomToggle = true;
    Equip("SR_A01");
    RunFor(1.0);
    const int rounds = Current().bullet;
    Click(true);
    EXPECT_TRUE(weapon->IsZoom());
    RunFor(0.5);
    EXPECT_EQ(Current().bullet, rounds);
    Click(true);
    RunFor(0.3);
    EXPECT_FALSE(weapon->IsZoom());
    EXPECT_EQ(Current().bullet, rounds - 1);
}

}  // namespace
