#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "game/bot/PlayerOpsApplier.h"
#include "game/controls/FPSCamera.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

class PlayerOpsTest : public FlowTest {
protected:
    // Stage 1 up to its battle.
    void StartBattle() {
        ASSERT_TRUE(LoadMain(1));
        for (int i = 0; i < 60 * 10 && !bm()->onPlaying; ++i) Step();
        ASSERT_TRUE(bm()->onPlaying);
    }
    void Play(const game::PlayerOps& ops, int frames) {
        for (int i = 0; i < frames; ++i) {
            applier.Apply(ops);
            Step();
        }
    }
    static glm::vec3 Feet() { return player()->transform()->position(); }
    static glm::vec3 Facing() {
        glm::vec3 f = game::FPSCamera::instance()->transform()->forward();
        f.y = 0.0f;
        return glm::normalize(f);
    }
    game::PlayerOpsApplier applier;
};

// The stick walks where the camera faces, the drag turns it, the held fire button fires.
TEST_F(PlayerOpsTest, StickWalksTheWayTheViewFacesDragTurnsAndFireFires) {
    StartBattle();
    const glm::vec3 facing = Facing();
    const glm::vec3 from = Feet();
    game::PlayerOps walk;
    walk.move = {0.0f, 1.0f};
    Play(walk, 60);
    const glm::vec3 step = Feet() - from;
    EXPECT_GT(glm::dot(step, facing), 1.0f) << "a second of full stick forward";
    EXPECT_LT(std::abs(glm::dot(step, glm::vec3(facing.z, 0.0f, -facing.x))), 0.2f);

    game::PlayerOps turn;
    turn.look = {10.0f / game::PlayerOpsApplier::DegreesPerPixel(), 0.0f};  // ten degrees to the right
    Play(turn, 1);
    const float degrees = glm::degrees(std::atan2(glm::cross(facing, Facing()).y, glm::dot(facing, Facing())));
    EXPECT_NEAR(std::abs(degrees), 10.0f, 0.5f);

    const game::CharacterWeaponData* gun = game::GameInitializer::_characterWeapon->GetCurrentWeapon();
    const int before = gun->bullet;
    game::PlayerOps fire;
    fire.fire = true;
    Play(fire, 30);
    EXPECT_LT(gun->bullet, before);
    Play(game::PlayerOps{}, 30);
    const int after = gun->bullet;
    Play(game::PlayerOps{}, 30);
    EXPECT_EQ(gun->bullet, after) << "letting go stops the fire";
}

// Controls hidden and shown under a held stick (a layout switch) do not leave the bot standing.
TEST_F(PlayerOpsTest, StickLetGoByItsLayoutIsPressedAgain) {
    StartBattle();
    game::PlayerOps walk;
    walk.move = {0.0f, 1.0f};
    Play(walk, 10);
    engine::GameObject* controls = game::InGameUIBase::Of(bm()->inGameUIBase.Get())->controlPanel;
    controls->SetActive(false);
    controls->SetActive(true);
    const glm::vec3 from = Feet();
    Play(walk, 30);
    EXPECT_GT(glm::length(Feet() - from), 0.5f);
}

// The battle starts 4 m from the rim with the player's back to it: walking backwards for three
// seconds ends at the rim, on the floor, instead of over the edge and falling for ever.
TEST_F(PlayerOpsTest, TheRimHoldsAPlayerBackingOffTheFloor) {
    StartBattle();
    game::PlayerOps back;
    back.move = {0.0f, -1.0f};
    Play(back, 180);
    const glm::vec3 at = Feet();
    EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 30.5f);
    EXPECT_GT(at.y, -0.5f);
}

}  // namespace
}  // namespace flow_test
