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
float Fraction(int health, int max) { return max > 0 ? float(health) / float(max) : 0.0f; }
}  // namespace

void UIMonsterStatusBarItem::Setup(Monster* monster, engine::Transform* camera) {
    if (!poolableObject) poolableObject = GetComponent<PoolableObject>();
    if (!mRoot) mRoot = GetComponentInParent<engine::UIRoot>();
    fpsCameraTrans = camera;
    monsterUnit = monster;
    targetTrans = monster->transform();
    // The listeners stay with the monster after this bar has moved on or gone with its scene.
    engine::Ref<UIMonsterStatusBarItem> self(this);
    engine::Ref<Monster> followed(monster);
    auto mine = [self, followed]() -> UIMonsterStatusBarItem* {
        UIMonsterStatusBarItem* item = self.Get();
        return item && item->monsterUnit.Get() == followed.Get() ? item : nullptr;
    };
    monster->SetEventHealth([mine](int health, int max) {
        if (UIMonsterStatusBarItem* item = mine(); item && item->hpGauge) item->hpGauge->SetValue(Fraction(health, max));
    });
    if (shieldGauge) shieldGauge->SetValue(0.0f);
    monster->AddEventsShield([mine](int health, int max) {
        if (UIMonsterStatusBarItem* item = mine(); item && item->shieldGauge)
            item->shieldGauge->SetValue(Fraction(health, max));
    });
    monster->onDead.Add([mine](Monster*) {
        if (UIMonsterStatusBarItem* item = mine()) item->Hide();
    });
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
    if (angle < cam->fieldOfView - 20.0f) {
        if (widget) widget->SetAlpha(1.0f);
        outOfSight = false;
    } else if (!outOfSight) {
        outOfSight = true;
        RestartTween(tweener);
    }
    if (outOfSight) {
        // Its place is no longer followed: a bar left showing would hang where the monster was.
        if (widget) widget->SetAlpha(0.0f);
        ditanceToTarget = kOutOfSight;
        return;
    }
    ditanceToTarget = glm::length(glm::vec3(v.x, 0.0f, v.z));
    if (!active) return;
    const glm::vec3 screen = cam->WorldToScreenPoint(parent->position());
    const float width = float(cam->pixelWidth()), height = float(std::max(cam->pixelHeight(), 1));
    screenHalf = glm::vec2(width, height) * 0.5f;
    // Screen pixels to UI units, so the bar stays on the head at any window size.
    const float s = float(mRoot ? mRoot->activeHeight : 720) / height;
    transform()->localPosition = glm::vec3(s * (screen.x - 0.5f * width), s * (screen.y - 0.6f * height), screen.z);
}

void UIMonsterStatusBarItem::Hide() {
    monsterUnit = nullptr;
    active = false;
    // Out of the ranking until it is handed out again.
    ditanceToTarget = kOutOfSight;
    gameObject()->SetActive(false);
    if (poolableObject) poolableObject->ReturnToPool();
}

}  // namespace game
