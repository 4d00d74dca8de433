#include "engine/core/Input.h"
#include "game/hud/DesktopControls.h"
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

}  // namespace
