#include <set>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/hud/UIAttackPointItem.h"
#include "game/hud/UIEnemyRadarItem.h"
#include "game/hud/UIMonsterStatusBarItem.h"
#include "tests/game/hud/HudScene.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using game::UIEnemyRadarItem;
using hud_test::HudScene;

class HudPoolsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene.Build(8);
    }
    // The radar markers and bars handed out (active), in creation order.
    template <class T>
    std::vector<T*> Active(engine::Behaviour* owner) {
        std::vector<T*> all, out;
        owner->GetComponentsInChildren<T>(all, true);
        for (T* t : all)
            if (t->gameObject()->activeSelf()) out.push_back(t);
        return out;
    }
    HudScene scene;
};

TEST_F(HudPoolsTest, DamageNumbersReuseTheOldestOfTenAndVanishBehindTheCamera) {
    game::Monster* m = scene.AddMonster({0.0f, -1.0f, 6.0f});
    std::vector<game::UIAttackPointItem*> items;
    scene.attackPoint->GetComponentsInChildren(items, true);
    ASSERT_EQ(items.size(), 10u);
    std::set<GameObject*> used;
    for (int i = 0; i < 11; ++i) {
        scene.attackPoint->SetAttack(m->transform(), m->headNode->position(), 10 + i, glm::vec4(1.0f), false);
        used.insert(items[size_t(i % 10)]->gameObject());
    }
    EXPECT_EQ(used.size(), 10u);
    // The eleventh hit took the first number: it shows the newest damage.
    EXPECT_EQ(items[0]->uiLabel->text(), "20");
    EXPECT_TRUE(items[0]->gameObject()->activeSelf());

    // A head hit without shield: red number, plain decoration.
    scene.attackPoint->SetAttack(m->transform(), m->headNode->position(), 77, glm::vec4(1, 0, 0, 1), false);
    game::UIAttackPointItem* head = items[1];
    EXPECT_EQ(head->uiLabel->text(), "77");
    EXPECT_EQ(head->uiLabel->color, glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(head->m_goNormal->activeSelf());
    EXPECT_FALSE(head->m_sprShield->gameObject()->activeSelf());
    // A hit on a shield shows the shield instead.
    scene.attackPoint->SetAttack(m->transform(), m->bodyNode->position(), 5, glm::vec4(1.0f), true);
    game::UIAttackPointItem* shield = items[2];
    EXPECT_TRUE(shield->m_sprShield->gameObject()->activeSelf());
    EXPECT_FALSE(shield->m_goNormal->activeSelf());
    EXPECT_FALSE(shield->m_goShieldPenetration->activeSelf());

    // The number follows the monster; once the monster is behind the camera it is gone.
    Step();
    EXPECT_TRUE(shield->gameObject()->activeSelf());
    m->transform()->SetPosition({0.0f, -1.0f, -6.0f});
    Step();
    EXPECT_FALSE(shield->gameObject()->activeSelf());
    // And its flight ends it in any case.
    RunFor(1.0);
    for (auto* item : items) EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(HudPoolsTest, RadarMarksMonstersOutOfViewRedWhenNearAndFlashesOnTheirHits) {
    game::Monster* ahead = scene.AddMonster(HudScene::Around(10.0f, 0.0f));
    game::Monster* behindNear = scene.AddMonster(HudScene::Around(3.0f, 180.0f));
    game::Monster* behindFar = scene.AddMonster(HudScene::Around(20.0f, 170.0f));
    for (game::Monster* m : scene.monsters) scene.Register(m);
    auto items = Active<UIEnemyRadarItem>(scene.radar);
    ASSERT_EQ(items.size(), 3u);
    // Spawn flash first: the marker itself waits for it.
    Step();
    for (auto* item : items) {
        EXPECT_EQ(item->nowState, UIEnemyRadarItem::eState::Spawn);
        EXPECT_TRUE(item->spawn->activeSelf());
        EXPECT_FALSE(item->image->gameObject()->activeSelf());
    }
    RunFor(1.0);
    for (auto* item : items) EXPECT_EQ(item->nowState, UIEnemyRadarItem::eState::Normal);
    EXPECT_FLOAT_EQ(items[0]->image->alpha(), 0.0f);  // in view: no marker
    EXPECT_EQ(items[1]->image->color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(items[2]->image->alpha(), UIEnemyRadarItem::kOpaqueDistance / 20.0f, 1e-3f);
    // The far one is a little to the right: its marker points right (turned clockwise).
    EXPECT_NEAR(items[2]->transform()->localEulerAngles().z, 360.0f - 170.0f, 0.1f);

    behindNear->onAttackSuccess();
    Step();
    EXPECT_EQ(items[1]->nowState, UIEnemyRadarItem::eState::Hit);
    EXPECT_TRUE(items[1]->hit->activeSelf());
    EXPECT_FALSE(items[1]->image->gameObject()->activeSelf());
    RunFor(1.0);
    EXPECT_EQ(items[1]->nowState, UIEnemyRadarItem::eState::Normal);

    // A death gives the marker back at once.
    const size_t idle = scene.radar->itemPool.Count();
    behindFar->onDead(behindFar);
    EXPECT_FALSE(items[2]->gameObject()->activeSelf());
    EXPECT_EQ(scene.radar->itemPool.Count(), idle + 1);
    (void)ahead;

    // Nothing is handed out while the battle is not playing.
    scene.bm->onPlaying = false;
    scene.radar->SetRadar(scene.AddMonster(HudScene::Around(5.0f, 90.0f)));
    EXPECT_EQ(scene.radar->itemPool.Count(), idle + 1);
}

TEST_F(HudPoolsTest, BarsShowOnlyTheFourNearestMonstersInSight) {
    for (int i = 0; i < 6; ++i)
        scene.Register(scene.AddMonster(HudScene::Around(3.0f + float(i), float(i * 3 - 8)), 100, 50));
    Step(1.0 / 60.0, 2);
    auto& list = scene.bars->itemList;
    ASSERT_EQ(list.size(), 6u);
    auto shown = [&] {
        std::vector<game::Monster*> out;
        for (auto* item : list)
            if (item->active && item->widget->alpha() > 0.0f) out.push_back(item->monsterUnit.Get());
        return out;
    };
    EXPECT_EQ(shown(),
              (std::vector<game::Monster*>{scene.monsters[0], scene.monsters[1], scene.monsters[2], scene.monsters[3]}));
    // Gauges follow the monster's points: a full shield, then a hurt monster.
    EXPECT_FLOAT_EQ(list[0]->shieldGauge->value(), 1.0f);
    scene.monsters[0]->stat.SetDamage(25);
    EXPECT_FLOAT_EQ(list[0]->hpGauge->value(), 0.75f);

    // The nearest turns out of view: its bar plays its tween once and gives its slot away.
    game::UIMonsterStatusBarItem* leaving = list[0];
    scene.monsters[0]->transform()->SetPosition(HudScene::Around(3.0f, 180.0f));
    Step();
    EXPECT_TRUE(leaving->outOfSight);
    EXPECT_FLOAT_EQ(leaving->widget->alpha(), 0.0f);
    EXPECT_TRUE(leaving->tweener->enabled());
    leaving->tweener->SetEnabled(false);
    Step();
    EXPECT_FALSE(leaving->tweener->enabled());
    EXPECT_FLOAT_EQ(leaving->ditanceToTarget, game::UIMonsterStatusBarItem::kOutOfSight);
    EXPECT_EQ(shown(),
              (std::vector<game::Monster*>{scene.monsters[1], scene.monsters[2], scene.monsters[3], scene.monsters[4]}));

    // A death returns the bar to the queue, behind the two never used; handed out again it
    // keeps its one entry in the list.
    const size_t idle = scene.bars->itemPool.Count();
    scene.monsters[1]->onDead(scene.monsters[1]);
    EXPECT_EQ(scene.bars->itemPool.Count(), idle + 1);
    for (int i = 0; i < 3; ++i) scene.Register(scene.AddMonster(HudScene::Around(2.0f, float(i))));
    EXPECT_EQ(list.size(), 8u);
    EXPECT_EQ(std::set<game::UIMonsterStatusBarItem*>(list.begin(), list.end()).size(), 8u);
}

// A bar listens to one monster at a time: handed to another, the old one's points no longer
// move it; gone with its scene, the monsters it followed call nothing of it.
TEST_F(HudPoolsTest, ABarLeavesNoListenerOnAMonsterItNoLongerFollows) {
    game::Monster* first = scene.AddMonster(HudScene::Around(3.0f, 0.0f), 100, 50);
    game::Monster* second = scene.AddMonster(HudScene::Around(4.0f, 3.0f));
    scene.Register(first);
    Step();
    game::UIMonsterStatusBarItem* bar = scene.bars->itemList.at(0);
    ASSERT_EQ(bar->monsterUnit.Get(), first);
    bar->Setup(second, bar->fpsCameraTrans);
    first->stat.SetDamage(60);
    first->shield.SetDamage(10);
    EXPECT_FLOAT_EQ(bar->hpGauge->value(), 1.0f);
    EXPECT_FLOAT_EQ(bar->shieldGauge->value(), 0.0f);  // the second has no shield
    second->stat.SetDamage(50);
    EXPECT_FLOAT_EQ(bar->hpGauge->value(), 0.5f);
    first->onDead(first);
    EXPECT_TRUE(bar->active) << "the first one's death is not this bar's business any more";

    engine::Object::Destroy(scene.bars->gameObject());
    Step();
    second->stat.SetDamage(10);
    second->onDead(second);
}

}  // namespace
