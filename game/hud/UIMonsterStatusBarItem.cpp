/*
 * Ties one pooled bar to a monster: Setup moves the health, shield and death listeners over to it,
 * and the gauges then change through those events. Update checks whether the monster is in view,
 * measures the distance that the owning list sorts by, and places the bar over the head. The
 * active flag is the list's answer, so a change in rank affects placement from the next Update.
 * Death hides the bar and returns it to the pool.
 */
#include "game/hud/UIMonsterStatusBarItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIWidget.h"
#include "game/battle/BattleManager.h"
#include "game/battle/PoolableObject.h"
#include "game/hud/RestartTweens.h"
#include "game/units/Monster.h"

namespace game {

namespace {
// 25 of 100 gives 0.25; a maximum of zero gives an empty gauge instead of a division by zero.
float Fraction(int health, int max) { return max > 0 ? float(health) / float(max) : 0.0f; }
}  // namespace

UIMonsterStatusBarItem::UIMonsterStatusBarItem()
    : healthListener_(std::make_shared<const GameUnitHealth::EventHealthDelegate>([this](int health, int max) {
          if (hpGauge) hpGauge->SetValue(Fraction(health, max));
      })),
      shieldListener_(std::make_shared<const GameUnitHealth::EventHealthDelegate>([this](int health, int max) {
          if (shieldGauge) shieldGauge->SetValue(Fraction(health, max));
      })) {}

void UIMonsterStatusBarItem::Setup(Monster* monster, engine::Transform* camera) {
    if (!poolableObject) poolableObject = GetComponent<PoolableObject>();
    if (!mRoot) mRoot = GetComponentInParent<engine::UIRoot>();
    fpsCameraTrans = camera;
    monsterUnit = monster;
    targetTrans = monster->transform();
    // Runs before anything is added, since it removes the previous monster's death listener by the
    // id that is replaced below.
    Unsubscribe();
    monster->SetEventHealthListener(healthListener_);
    // A reused bar would otherwise keep the last monster's shield until a shield event arrives.
    if (shieldGauge) shieldGauge->SetValue(0.0f);
    monster->AddEventsShield(shieldListener_);
    deadListener_ = monster->onDead.Add([this, monster](Monster*) {
        if (monsterUnit.Get() == monster) Hide();
    });
    subscribed_ = monster;
    parent = monster->headNode ? monster->headNode : monster->transform();
    if (hpGauge && hpGauge->foregroundWidget) hpGauge->foregroundWidget->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    RestartTween(tweener);
    active = true;
    outOfSight = false;
    gameObject()->SetActive(true);
}

void UIMonsterStatusBarItem::Update() {
    const BattleManager* bm = BattleManager::instance();
    const Monster* monster = monsterUnit.Get();
    if (!bm || !bm->onPlaying || !monster || !fpsCameraTrans) return;
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const glm::vec3 camPos = fpsCameraTrans->position();
    const glm::vec3 body = monster->bodyNode ? monster->bodyNode->position() : targetTrans->position();
    const glm::vec3 v = body - camPos;
    const float len = glm::length(v);
    const float angle =
        len > 0.0f ? glm::degrees(std::acos(std::clamp(glm::dot(fpsCameraTrans->forward(), v) / len, -1.0f, 1.0f)))
                   : 0.0f;
    // With a field of view of 60, a monster less than 40 degrees off the view direction counts as
    // in sight.
    if (angle < cam->fieldOfView - 20.0f) {
        if (widget) widget->SetAlpha(1.0f);
        outOfSight = false;
    } else if (!outOfSight) {
        outOfSight = true;
        // Restarted once on leaving sight, not each frame; the flag is reset when the monster
        // comes back into view.
        RestartTween(tweener);
    }
    if (outOfSight) {
        // Its place is no longer followed: a bar left showing would hang where the monster was.
        if (widget) widget->SetAlpha(0.0f);
        ditanceToTarget = kOutOfSight;
        return;
    }
    // Ranked by distance on the ground: an offset of (3, 10, 4) counts as 5.
    ditanceToTarget = glm::length(glm::vec3(v.x, 0.0f, v.z));
    // The distance is already updated here, so a bar that lost its place still competes and can
    // win it back.
    if (!active) return;
    const glm::vec3 screen = cam->WorldToScreenPoint(parent->position());
    const float width = float(cam->pixelWidth()), height = float(std::max(cam->pixelHeight(), 1));
    screenHalf = glm::vec2(width, height) * 0.5f;
    // Screen pixels to UI units, so the bar stays on the head at any window size.
    const float s = float(mRoot ? mRoot->activeHeight : 720) / height;
    // The origin lies at half the width and 0.6 of the height. At 1920x1080 with an active height
    // of 720, s is 2/3, so a head at pixel (1260, 948) is 300 pixels from (960, 648) on both axes
    // and the bar goes to (200, 200).
    transform()->localPosition = glm::vec3(s * (screen.x - 0.5f * width), s * (screen.y - 0.6f * height), screen.z);
}

void UIMonsterStatusBarItem::Unsubscribe() {
    if (Monster* m = subscribed_.Get()) {
        m->RemoveEventHealth(healthListener_);
        m->RemoveEventShield(shieldListener_);
        m->onDead.Remove(deadListener_);
    }
    subscribed_ = nullptr;
    deadListener_ = 0;
}

void UIMonsterStatusBarItem::OnDestroy() { Unsubscribe(); }

// Clearing monsterUnit makes Update return early and the death listener's check fail; the
// listeners themselves come off in the next Setup or OnDestroy.
void UIMonsterStatusBarItem::Hide() {
    monsterUnit = nullptr;
    active = false;
    // Out of the ranking until it is handed out again.
    ditanceToTarget = kOutOfSight;
    gameObject()->SetActive(false);
    if (poolableObject) poolableObject->ReturnToPool();
}

}  // namespace game
