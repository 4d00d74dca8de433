#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "content/anim/RegisterAnimation.h"
#include "content/monsters/MonsterRig.h"
#include "content/monsters/Monsters.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace weapon_test {
namespace {

using Area = game::GameUnit::eDamageArea;
using Slot = game::CharacterWeapon::eWeaponSlot;

class CharacterWeaponTest : public WeaponTest {
protected:
    // Real times at which the held trigger let a round go, over `seconds` of real time.
    std::vector<double> HoldFire(double seconds, double dt) {
        std::vector<double> shots;
        pressed = engine::Time::realtimeSinceStartup;
        weapon->SetFireBegin();
        int bullets = Current().bullet;
        for (double time = 0; time < seconds; time += dt) {
            Step(dt);
            if (Current().bullet != bullets) shots.push_back(engine::Time::realtimeSinceStartup);
            bullets = Current().bullet;
        }
        weapon->SetFireEnd();
        return shots;
    }
    double pressed = 0.0;
};

TEST_F(CharacterWeaponTest, HeldFireKeepsTheRateInGameTimeAlsoInSlowMotion) {
    Equip("AR_A01");  // rpm 600
    for (float scale : {1.0f, 0.5f}) {
        engine::Time::timeScale = scale;
        RunFor(0.5);
        const std::vector<double> shots = HoldFire(1.0, 0.01);
        ASSERT_GE(shots.size(), 4u) << scale;
        // A steady cadence in real time: a shot held back to the next frame does not delay the rest.
        const double interval = 0.1 / scale;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_GE(shots[i] - pressed, double(i) * interval - 1e-3) << scale << " shot " << i;
            EXPECT_LE(shots[i] - pressed, double(i) * interval + 0.01 + 1e-3) << scale << " shot " << i;
        }
        EXPECT_NEAR(double(shots.size()), 10.0 * scale, 1.0);
    }
}

TEST_F(CharacterWeaponTest, SpreadGrowsPerShotAndSettlesRecoilStaysUnderItsCap) {
    Equip("AR_A01");  // resting spread 24, +3 a shot, recoil 0.6 up to 4 degrees
    RunFor(2.0);
    EXPECT_NEAR(weapon->accuracy, 24.0f, 0.05f);
    weapon->SetFireBegin();
    Step();
    EXPECT_NEAR(weapon->accuracy, 27.0f, 0.05f);
    weapon->SetFireEnd();
    RunFor(2.0);
    EXPECT_NEAR(weapon->accuracy, 24.0f, 0.05f);

    const glm::vec3& recoil = game::FPSCamera::instance()->recoilAngles;
    float highest = 0.0f;
    weapon->SetFireBegin();
    for (int i = 0; i < 200; ++i) {
        Step(0.01);
        highest = std::min(highest, recoil.x);
    }
    weapon->SetFireEnd();
    EXPECT_FLOAT_EQ(highest, -4.0f);
    RunFor(2.0);
    EXPECT_EQ(glm::length(recoil), 0.0f);
}

// A ray goes front to back whatever order the physics query lists its hits in: the units are
// made near to far and far to near, so the query's own order differs between the two.
TEST_F(CharacterWeaponTest, PelletsAndPenetrationGoFrontToBackWithFallingWeights) {
    struct Case {
        const char* code;
        int targets;        // units in a line ahead, one body part each
        bool twoPartsEach;  // each unit also has its head in the line, behind its body
        bool farFirst;      // the far units are made first
        int expectedReports;
    } cases[] = {
        {"AR_B01", 4, false, false, 3},  // penet 3: weights 1, 2/3, 1/3; the fourth is not reached
        {"AR_B01", 4, false, true, 3},
        {"SG_A01", 1, false, false, 8},  // 8 pellets, penet 1: every pellet hits the one unit
        {"SG_A01", 1, true, false, 8},   // head and body in the line: one collider per pellet, the body in front
        {"SG_A01", 1, true, true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.twoPartsEach ? " two parts" : "")
                                        << (c.farFirst ? " far first" : ""));
        Equip(c.code);
        std::vector<Target*> units;
        for (int n = 0; n < c.targets; ++n) {
            const int i = c.farFirst ? c.targets - 1 - n : n;  // place in the line, 0 nearest
            units.push_back(NewTarget(100 + i));
            const float z = 4.0f + 2.0f * float(i);
            if (c.twoPartsEach && c.farFirst)
                Part(units.back(), {0.0f, 1.0f, z + 0.5f}, game::DamageObject::Part::Head);
            Part(units.back(), {0.0f, 1.0f, z}, game::DamageObject::Part::Body);
            if (c.twoPartsEach && !c.farFirst)
                Part(units.back(), {0.0f, 1.0f, z + 0.5f}, game::DamageObject::Part::Head);
        }
        engine::Physics::SyncTransforms();
        battle->hits.clear();
        Shoot();
        RunFor(1.0);
        ASSERT_EQ(int(battle->hits.size()), c.expectedReports);
        const auto& row = *Current().weaponData;
        const int p = row.penet();
        for (size_t i = 0; i < battle->hits.size(); ++i) {
            const auto& hit = battle->hits[i];
            const int k = c.targets > 1 ? int(i) : 0;
            EXPECT_EQ(hit.unit, 100 + k) << i;
            const float weight = float(p - k) / float(p);
            EXPECT_EQ(hit.damage, int(float(row.damage()) * weight * row.weight_body())) << i;
            EXPECT_EQ(hit.area, Area::BODY) << i;
        }
        for (Target* u : units) engine::Object::Destroy(u->gameObject());
        Step();
    }
}

// Two units whose colliders the ray meets at the same distance: the collider made first counts
// first, at full weight, whichever unit it belongs to and whatever the units' ids.
TEST_F(CharacterWeaponTest, EqualDistancesGoByColliderCreation) {
    Equip("AR_A01");  // penet 2: weights 1 and 1/2
    for (bool lowIdFirst : {true, false}) {
        SCOPED_TRACE(lowIdFirst);
        Target* a = NewTarget(300);
        Target* b = NewTarget(301);
        Target* first = lowIdFirst ? a : b;
        Target* second = lowIdFirst ? b : a;
        Part(first, {0.0f, 1.0f, 5.0f}, game::DamageObject::Part::Body);
        Part(second, {0.0f, 1.0f, 5.0f}, game::DamageObject::Part::Body);
        engine::Physics::SyncTransforms();
        for (int shot = 0; shot < 3; ++shot) {
            battle->hits.clear();
            Shoot();
            RunFor(0.3);
            ASSERT_EQ(battle->hits.size(), 2u);
            EXPECT_EQ(battle->hits[0].unit, first->unitId);
            EXPECT_EQ(battle->hits[0].damage, 28);
            EXPECT_EQ(battle->hits[1].unit, second->unitId);
            EXPECT_EQ(battle->hits[1].damage, 14);
        }
        engine::Object::Destroy(a->gameObject());
        engine::Object::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(CharacterWeaponTest, HeadHitScalesByPartWeightAndRowWeight) {
    Equip("AR_A01");  // damage 28, weight_head 2
    Target* unit = NewTarget(200);
    Part(unit, {0.0f, 1.0f, 5.0f}, game::DamageObject::Part::Head, 1.5f);
    engine::Physics::SyncTransforms();
    Shoot();
    ASSERT_EQ(battle->hits.size(), 1u);
    EXPECT_EQ(battle->hits[0].damage, 84);
    EXPECT_EQ(battle->hits[0].area, Area::HEAD);
}

// The shipped bird and soldier, faced from the front and aimed at the head: their bodies lie on
// the same ray behind the head, and every shot is still a head shot.
TEST_F(CharacterWeaponTest, AShotAtARealMonstersHeadFromTheFrontIsAHeadShot) {
    content::RegisterAnimation();
    content::RegisterMonsters();
    game::UserInfo::instance().useFlashshot = false;  // the fire snap would turn the view to the body
    Equip("AR_A01");
    int id = 400;
    for (const char* code : {"Bird", "Soldier"}) {
        SCOPED_TRACE(code);
        const auto* row =
            game::DataTable::GetTable<game::DataTableMonster>()->GetRow<game::DataTableMonster::Row>("code", code);
        ASSERT_TRUE(row);
        auto prefab =
            engine::Resources::Load<engine::Prefab>(content::monsters::TemplatePath(row->assetbundle(), row->prefab()));
        ASSERT_TRUE(prefab);
        engine::GameObject* go = prefab->Instantiate();
        go->transform()->SetPosition({0.0f, 0.0f, 6.0f});
        go->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));  // facing the camera
        go->GetComponent<engine::Animator>()->Play("Idle", 0);
        auto* monster = go->GetComponent<game::Monster>();
        monster->unitId = ++id;
        monster->SetupHealth(1'000'000);
        Step();
        Step();
        engine::Physics::SyncTransforms();
        game::DamageObject* head = nullptr;
        for (game::DamageObject* d : monster->damageObjectArr)
            if (d->part == game::DamageObject::Part::Head) head = d;
        ASSERT_TRUE(head);
        const auto* box = head->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        battle->hits.clear();
        for (int shot = 0; shot < 8; ++shot) {
            // The idle pose moves the head: aimed afresh at every shot.
            engine::Physics::SyncTransforms();
            game::FPSCamera::instance()->recoilAngles = glm::vec3(0.0f);
            game::FPSCamera::instance()->LookAt(head->transform()->TransformPoint(box->center));
            Shoot();
            RunFor(0.2);
        }
        ASSERT_EQ(battle->hits.size(), 8u);
        for (const auto& hit : battle->hits) {
            EXPECT_EQ(hit.unit, monster->unitId);
            EXPECT_EQ(hit.area, Area::HEAD) << &hit - battle->hits.data();
        }
        engine::Object::Destroy(go);
        Step();
    }
}

TEST_F(CharacterWeaponTest, KillsAreBookedByKindWithTheirItemsAndStimCharge) {
    Equip("SR_A01");
    // A head shot on a wolf: a head-shot kill, one item, two stim-pack points.
    game::Monster* wolf = FieldMonster("Wolf", {0.0f, 0.0f, 8.0f}, 11);
    wolf->SetupHealth(1);
    wolf->SetupShield(0);
    engine::Physics::SyncTransforms();
    game::FPSCamera::instance()->LookAt(wolf->headNode->position());
    Shoot();
    EXPECT_TRUE(wolf->isDead());
    EXPECT_EQ(game::BattleManager::headshotCount, 1);
    EXPECT_EQ(game::BattleManager::killMonsterCount, 1);
    EXPECT_EQ(game::BattleManager::killMonsterCountInTime, 1);
    EXPECT_EQ(hud->headShotEffects, 1);
    EXPECT_EQ(hud->stimPackCount, 2);
    EXPECT_EQ(ItemsOut(), 1);

    // A kick kill on a soldier: three items doubled for its kind, three stim-pack points.
    game::Monster* soldier = FieldMonster("Soldier", {3.0f, 0.0f, 8.0f}, 12);
    soldier->SetupHealth(5);
    soldier->SetupShield(0);
    battle->SetKickDamageToMonster(soldier, 500);
    EXPECT_EQ(game::BattleManager::kickshotCount, 1);
    EXPECT_EQ(hud->kickEffects, 1);
    EXPECT_EQ(hud->stimPackCount, 5);
    EXPECT_EQ(ItemsOut(), 1 + 6);

    // A body kill after the exits opened: counted, but not in time and without items.
    battle->activePortal = true;
    game::Monster* spider = FieldMonster("spiderNear", {0.0f, 0.0f, 6.0f}, 13);
    spider->SetupHealth(1);
    spider->SetupShield(0);
    RunFor(1.0);  // the rifle's bolt (rpm 40)
    engine::Physics::SyncTransforms();
    game::FPSCamera::instance()->LookAt(spider->bodyNode->position());
    Shoot();
    EXPECT_TRUE(spider->isDead());
    EXPECT_EQ(game::BattleManager::killMonsterCount, 3);
    EXPECT_EQ(game::BattleManager::killMonsterCountInTime, 2);
    EXPECT_EQ(hud->normalKillEffects, 1);
    EXPECT_EQ(hud->stimPackCount, 6);
    EXPECT_EQ(ItemsOut(), 7);
}

TEST_F(CharacterWeaponTest, ReloadMovesSpareRoundsAndTheFistTakesOverWhenEverythingIsGone) {
    Equip("AR_A01");  // magazine 30, spare 120
    for (int i = 0; i < 5; ++i) {
        Shoot();
        RunFor(0.2);
    }
    EXPECT_EQ(Current().bullet, 25);
    weapon->SetReload();
    RunFor(3.0);
    EXPECT_EQ(Current().bullet, 30);
    EXPECT_EQ(Current().auxiliary, 115);
    EXPECT_FALSE(Current().CanReload());

    // The last round with no spare: the fist comes up.
    Current().bullet = 1;
    Current().auxiliary = 0;
    Shoot();
    RunFor(1.5);
    EXPECT_EQ(weapon->currentSlot, Slot::SubWeapon);
    EXPECT_EQ(Current().weaponCode, "Near_Fist");
    EXPECT_EQ(weapon->GetMainWeapon()->bullet, 0);

    // An ammunition box: 0.2 of 120 spare rounds, the rifle back in hand and reloaded by itself.
    EXPECT_EQ(weapon->ChargeBulletByItem(0.2f), 24);
    RunFor(4.0);
    EXPECT_EQ(Current().weaponCode, "AR_A01");
    EXPECT_EQ(Current().bullet, 24);
    EXPECT_EQ(Current().auxiliary, 0);
}

TEST_F(CharacterWeaponTest, AmmunitionArithmetic) {
    Equip("SMG_A03");  // magazine 35, spare 193
    game::CharacterWeaponData& w = Current();
    struct Case {
        int bullet, auxiliary, afterBullet, afterAuxiliary;
    } cases[] = {{25, 3, 28, 0}, {25, 100, 35, 90}, {0, -1, 35, -1}, {35, 0, 35, 0}};
    for (const Case& c : cases) {
        w.bullet = c.bullet;
        w.auxiliary = c.auxiliary;
        w.Reload();
        EXPECT_EQ(w.bullet, c.afterBullet) << c.bullet << "/" << c.auxiliary;
        EXPECT_EQ(w.auxiliary, c.afterAuxiliary) << c.bullet << "/" << c.auxiliary;
    }
    w.auxiliary = 0;
    EXPECT_EQ(w.AddAuxiliary(0.5f), 96);  // 96.5 rounds to even
    EXPECT_EQ(w.auxiliary, 96);
}

TEST_F(CharacterWeaponTest, ASwitchTakesItsTimeAndNoShotLeavesMeanwhile) {
    Equip("AR_A01");
    weapon->ToggleWeapon();
    EXPECT_TRUE(weapon->onChanging);
    EXPECT_EQ(weapon->currentSlot, Slot::SubWeapon);
    const int rifleRounds = Current().bullet;
    weapon->SetFireBegin();
    double elapsed = 0.0;
    while (weapon->onChanging && elapsed < 2.0) {
        if (weapon->nextWeapon) weapon->ToggleWeapon();  // refused while the old weapon goes down
        Step(0.01);
        elapsed += 0.01;
    }
    weapon->SetFireEnd();
    EXPECT_GE(elapsed, 0.28);  // the holster clip plays out first
    EXPECT_EQ(weapon->currentSlot, Slot::SubWeapon);
    EXPECT_EQ(Current().weaponCode, "Near_Fist");
    EXPECT_EQ(weapon->GetMainWeapon()->bullet, rifleRounds);
    EXPECT_TRUE(battle->hits.empty());
}

TEST_F(CharacterWeaponTest, AnEquippedCodeMissingFromTheTableFallsBackToTheDefaultWeapon) {
    Equip("XX_999");
    EXPECT_EQ(weapon->equippedWeaponCodes[0], "AR_A01");
    EXPECT_EQ(Current().weaponCode, "AR_A01");
}

TEST_F(CharacterWeaponTest, TheAimTargetIsTheMonsterNearestTheLineOfSightInsideTheView) {
    game::Monster* offAxis = FieldMonster("Wolf", {2.0f, 0.0f, 6.0f}, 21);
    game::Monster* ahead = FieldMonster("Wolf", {0.0f, 0.0f, 20.0f}, 22);
    EXPECT_EQ(battle->GetBestTarget(false), ahead->bodyNode);
    EXPECT_EQ(battle->GetBestTarget(true), ahead->headNode);
    // Turned away: both are outside the view cone, however near.
    game::FPSCamera::instance()->LookAt(glm::vec3(0.0f, 1.0f, -10.0f));
    EXPECT_EQ(battle->GetBestTarget(false), nullptr);
    EXPECT_EQ(battle->GetBestAngleTarget(), nullptr);
    (void)offAxis;
}

}  // namespace
}  // namespace weapon_test
