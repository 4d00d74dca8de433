/*
 * Sends hits at the player through the battle manager and reads back health, shield, push, slow
 * motion and the logged end of the run. Hits go in as an attacker's unit id and an amount, or as a
 * DamageInfo whose damage may be scaled on the way; falls instead call the dead zone's Enter
 * directly. The player, the battle manager and the slow motion object come from the fixture, and a
 * run counts as ended once the analytics log gains a line. Health and flags are checked straight
 * after a hit, while the death animation is read only after a further step.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "game/battle/DeadZone.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableMonster.h"
#include "tests/game/units/PlayerFixture.h"

namespace {

using engine::GameObject;
using game::BattleManager;
using game::GameUnit;
using game::Monster;

// Remembers the area of every hit the battle manager reports, then takes it as the player does.
class AreaProbe : public game::Player {
public:
    std::vector<eDamageArea> areas;
    void SetRemoteDamage(std::string_view code, int damage, eDamageArea area) override {
        areas.push_back(area);
        Player::SetRemoteDamage(code, damage, area);
    }
};

class PlayerDamageTest : public player_test::PlayerFixture {
protected:
    // The runs that ended, as the analytics log saw them.
    static int RunEnds() {
        // If the log does not exist yet, the stream fails to open, the loop body never runs and
        // the count is 0. Lines are counted whatever they say, so an extra event logged during a
        // test would upset the tally.
        std::ifstream in(engine::Analytics::FilePath());
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    }
    std::string DeathState() const {
        auto* rig = root->transform()->Find("CameraRig")->GetComponent<engine::Animator>();
        return rig->GetCurrentAnimatorStateInfo(0).shortName();
    }
    // Builds an ordinary monster with 100 health, then swaps its table row, so that whatever
    // depends on the name follows the data table.
    Monster* Named(const char* name, glm::vec3 at) {
        Monster* m = MakeMonster(at, 100);
        m->rowMonster =
            game::DataTable::GetTable<game::DataTableMonster>()->GetRow<game::DataTableMonster::Row>("name", name);
        return m;
    }
};

TEST_F(PlayerDamageTest, EveryHitOnThePlayerIsAHeadHitFromTheBattleManager) {
    auto* probe = GameObject::Create("Player")->AddComponent<AreaProbe>();
    // The hits below pass -1 as their second id, so the probe takes that id before it replaces the
    // fixture's player as the local one.
    probe->unitId = -1;
    probe->SetupHealth(1000);
    bm->SetLocalPlayer(probe->gameObject());

    bm->SetDamageToPlayer(3, -1, 40);
    BattleManager::DamageInfo blast(7, -1, "ExplosiveMonster", 100, GameUnit::eDamageArea::BODY, nullptr, {});
    // The factor scales the hit and the result is written back into the struct: 100 × 0.55 = 55.
    bm->SetDamage(blast, 0.55f);
    EXPECT_EQ(blast.damage, 55);
    BattleManager::DamageInfo shot(-1, -1, "AR_A01", 5, GameUnit::eDamageArea::BODY, nullptr, {});
    bm->SetDamage(shot);
    // Both DamageInfo hits ask for BODY, yet HEAD is what reaches the player.
    EXPECT_EQ(probe->areas, std::vector<GameUnit::eDamageArea>(3, GameUnit::eDamageArea::HEAD));
    EXPECT_EQ(probe->health(), 1000 - 40 - 55 - 5);
}

TEST_F(PlayerDamageTest, GodAndInvincibleModesAndADeadPlayerTakeNothing) {
    // The two modes are switched on one at a time, so each has to stop a hit of 30 by itself.
    bm->godMode = true;
    bm->SetDamageToPlayer(0, -1, 30);
    bm->godMode = false;
    bm->invincibleMode = true;  // the stim pack
    bm->SetDamageToPlayer(0, -1, 30);
    EXPECT_EQ(player->health(), 100);
    bm->invincibleMode = false;
    bm->SetDamageToPlayer(0, -1, 30);
    EXPECT_EQ(player->health(), 70);
    player->SetupShield(50);  // a shield takes the hit before the points
    bm->SetDamageToPlayer(0, -1, 30);
    EXPECT_EQ(player->health(), 70);
    EXPECT_EQ(player->shieldHealth(), 20);
}

TEST_F(PlayerDamageTest, MeleeHitsPushThePlayerBackByTheAttackersKind) {
    struct Case {
        const char* name;
        float distance;
    };
    const Case cases[] = {{"Soldier", 1.0f}, {"Wolf", 0.5f},       {"Wolfman", 1.5f},
                          {"MinoOld", 2.0f}, {"MinoOldFar", 2.0f}, {"spiderNear", 0.0f}};
    player->SetupHealth(10000);
    for (const Case& c : cases) {
        Monster* m = Named(c.name, {3, 0, 0});
        ASSERT_EQ(m->GetName(), c.name);
        bm->SetDamageToPlayer(m->unitId, -1, 1);
        // The push is a speed: the kind's distance divided by the time the push lasts. The
        // attacker stands on the +x side, so the player is driven towards -x.
        const glm::vec3 expected = glm::vec3(-1, 0, 0) * (c.distance / game::Player::kThrustTime);
        EXPECT_NEAR(glm::length(player->thrustVector - expected), 0.0f, 1e-3f) << c.name;
        engine::Object::Destroy(m->gameObject());
        Step(0.02);
    }
    // A hit from no monster on the field (a thrown weapon reports its own id) pushes nothing.
    player->thrustVector = glm::vec3(0.0f);
    bm->SetDamageToPlayer(999, -1, 1);
    EXPECT_EQ(player->thrustVector, glm::vec3(0.0f));
}

TEST_F(PlayerDamageTest, ALethalHitPlaysTheDeathSlowMotionAndEndsTheRunOnce) {
    Monster* wolf = Named("Wolf", {0, 0, 1});
    // Leaves 1 of the 100 points, so this hit still pushes the player and must not end the run.
    bm->SetDamageToPlayer(wolf->unitId, -1, 99);
    EXPECT_EQ(RunEnds(), 0);
    EXPECT_EQ(player->thrustTime, game::Player::kThrustTime);
    // Cleared so that a push from the lethal hit could not be mistaken for what is left of this
    // one.
    player->thrustTime = 0.0f;

    bm->SetDamageToPlayer(wolf->unitId, -1, 5);
    EXPECT_TRUE(player->isDead());
    EXPECT_EQ(battle_test::PlayingClip(slowMotion), "SlowDeath");
    EXPECT_TRUE(bm->byMonster);
    EXPECT_FALSE(bm->onPlaying);
    EXPECT_EQ(player->thrustTime, 0.0f);  // the dead are not pushed
    EXPECT_EQ(RunEnds(), 1);
    Step(0.02);
    EXPECT_EQ(DeathState(), "Die");

    // Later blows and a fall into the pit end nothing more.
    bm->SetDamageToPlayer(wolf->unitId, -1, 5);
    GameObject* pit = GameObject::Create("DeadZone");
    // Enter is called by hand, with no physics overlap needed. The death already belongs to the
    // wolf, so the fall must not change byMonster either.
    pit->AddComponent<game::DeadZone>()->Enter(*root);
    EXPECT_EQ(RunEnds(), 1);
    EXPECT_TRUE(bm->byMonster);
}

// With the exits open the stage is no longer playing, but a death still ends the run.
TEST_F(PlayerDamageTest, DeathAfterTheExitsOpenedStillEndsTheRun) {
    game::Stage::nowStageGrade = 7;
    bm->EndStage();
    ASSERT_FALSE(bm->onPlaying);
    BattleManager::DamageInfo hit(0, -1, "", 500, GameUnit::eDamageArea::BODY, nullptr, {});
    bm->SetDamage(hit);
    EXPECT_TRUE(player->isDead());
    EXPECT_EQ(RunEnds(), 1);
    Step(0.02);
    EXPECT_EQ(DeathState(), "Die");
}

TEST_F(PlayerDamageTest, TheDeadZoneAloneEndsTheRunAsAFall) {
    GameObject* pit = GameObject::Create("DeadZone");
    pit->AddComponent<game::DeadZone>()->Enter(*root);
    EXPECT_TRUE(player->isDead());
    // No monster has struck in this test, so the flag tells a fall from a kill.
    EXPECT_FALSE(bm->byMonster);
    EXPECT_EQ(RunEnds(), 1);
    Step(0.02);
    EXPECT_EQ(DeathState(), "Die");
}

TEST_F(PlayerDamageTest, AKickBreaksAShieldItEmpties) {
    struct Case {
        int shield;
        bool broken;
    };
    // A kick of 30 empties a shield of 30 exactly and breaks it; 31 keeps one point; with 0 there
    // was no shield to break, so no slow motion plays.
    for (const Case c : {Case{30, true}, Case{31, false}, Case{0, false}}) {
        Monster* m = MakeMonster({0, 0, 2}, 1000, c.shield);
        // Stops the clip left from the case before, which would otherwise pass for a break in this
        // one.
        slowMotion->ani->Stop();
        bm->SetKickDamageToMonster(m, 30);
        EXPECT_EQ(battle_test::PlayingClip(slowMotion) == "SlowDefault", c.broken) << c.shield;
        EXPECT_GT(m->thrustTime, 0.0f);  // staggered
        engine::Object::Destroy(m->gameObject());
        Step(0.02);
    }
    // The counters are static and the kicks above may have moved them, so they start from zero
    // here.
    BattleManager::kickshotCount = 0;
    BattleManager::killMonsterCount = 0;
    Monster* weak = MakeMonster({0, 0, 2}, 30);
    bm->SetKickDamageToMonster(weak, 30);
    EXPECT_TRUE(weak->isDead());
    EXPECT_EQ(BattleManager::kickshotCount, 1);
    EXPECT_EQ(BattleManager::killMonsterCount, 1);
}

}  // namespace
