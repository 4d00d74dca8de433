/*
 * Drives one pooled marker through its states: a spawn flash, a steady arrow tinted by distance,
 * and a hit flash. Setup binds it to a monster and subscribes to that monster's events, whose
 * listeners only change the state; the next Update sees the state and starts the matching tween.
 * The tween's end comes back through FinishedTween, which returns the marker to the steady state,
 * or to its pool once the monster is dead. Turning toward the monster goes on during the flashes,
 * but only while the battle is playing.
 */
#include "game/hud/UIEnemyRadarItem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/vector_angle.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"
#include "game/battle/BattleManager.h"
#include "game/battle/PoolableObject.h"
#include "game/hud/RestartTweens.h"
#include "game/units/ExplosiveMonster.h"
#include "game/units/Monster.h"

namespace game {

namespace {
void Collect(engine::GameObject* go, std::vector<engine::UITweener*>& out, UIEnemyRadarItem* item) {
    out.clear();
    if (!go) return;
    go->GetComponentsInChildren<engine::UITweener>(out, true);
    // The first tween's end stands for the whole flash.
    if (!out.empty()) out.front()->onFinished.Add([item] { item->FinishedTween(); });
}

bool Playing() {
    const BattleManager* bm = BattleManager::instance();
    return bm && bm->onPlaying;
}
}  // namespace

// The tween listeners are added once here, not in Setup, so a marker reused from the pool does not
// gather a second set.
void UIEnemyRadarItem::Awake() {
    Collect(spawn, spawnTweens, this);
    Collect(hit, hitTweens, this);
}

void UIEnemyRadarItem::Unsubscribe() {
    if (Monster* m = subscribed_.Get()) {
        m->onDead.Remove(deadListener_);
        m->onAttackSuccess.Remove(hitListener_);
    }
    // The handles mean something only together with the monster they came from, so all three are
    // cleared at once and a repeated call does nothing.
    subscribed_ = nullptr;
    deadListener_ = hitListener_ = 0;
}

void UIEnemyRadarItem::OnDestroy() { Unsubscribe(); }

void UIEnemyRadarItem::Setup(Monster* monster, engine::Transform* camera) {
    if (!poolableObject) poolableObject = GetComponent<PoolableObject>();
    target = monster;
    targetTrans = monster->transform();
    fpsCameraTrans = camera;
    // Must come before the two Add calls below: they overwrite the handles, and the old monster's
    // listeners could then no longer be removed.
    Unsubscribe();
    // A thrown weapon carries a copy of the hit listener: it checks the marker still follows
    // the thrower.
    deadListener_ = monster->onDead.Add([this, monster](Monster* m) {
        if (target.Get() == monster) OnDead(m);
    });
    hitListener_ = monster->onAttackSuccess.Add([this, monster] {
        if (target.Get() == monster) nowState = eState::Hit;
    });
    subscribed_ = monster;
    // The marker may come from an earlier use. A leftover onTweenPlay would keep Update from
    // starting the spawn flash, and a leftover isEnd would hide the marker as soon as that flash
    // ended.
    onTweenPlay = false;
    isEnd = false;
    if (image) image->gameObject()->SetActive(false);
    if (hit) hit->SetActive(false);
    gameObject()->SetActive(true);
    if (spawn) spawn->SetActive(true);
    nowState = eState::Spawn;
}

void UIEnemyRadarItem::Update() {
    if (!Playing() || !target) return;
    UpdateMarker();
    // A running flash is left to finish; FinishedTween clears the flag.
    if (onTweenPlay) return;
    if (nowState == eState::Hit) {
        if (image) image->gameObject()->SetActive(false);
        if (hit) hit->SetActive(true);
        RestartTweens(hitTweens);
        onTweenPlay = true;
    } else if (nowState == eState::Spawn) {
        if (image) image->gameObject()->SetActive(false);
        if (spawn) spawn->SetActive(true);
        RestartTweens(spawnTweens);
        onTweenPlay = true;
    }
}

void UIEnemyRadarItem::UpdateMarker() {
    if (!fpsCameraTrans || !targetTrans) return;
    const glm::vec3 camPos = fpsCameraTrans->position();
    glm::vec3 d = targetTrans->position() - camPos;
    d.y = 0.0f;
    const glm::vec3 camForward = fpsCameraTrans->forward();
    glm::vec3 f = camForward;
    f.y = 0.0f;
    // The signed turn from the view direction to the monster, clockwise seen from above.
    const float yaw = glm::degrees(std::atan2(f.z * d.x - f.x * d.z, glm::dot(f, d)));
    // Turning the marker by -yaw about the view axis points it toward the monster's side.
    transform()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -yaw));
    if (nowState != eState::Normal || !image) return;
    const engine::Camera* cam = engine::Camera::main();
    const float fov = cam ? cam->fieldOfView : 60.0f;
    const Monster* monster = target.Get();
    const glm::vec3 body = monster && monster->bodyNode ? monster->bodyNode->position() : targetTrans->position();
    const glm::vec3 toBody = body - camPos;
    const float len = glm::length(toBody), dist = glm::length(d);
    // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp; a zero
    // length counts as straight ahead.
    const float angle =
        len > 0.0f ? glm::degrees(std::acos(std::clamp(glm::dot(camForward, toBody) / len, -1.0f, 1.0f))) : 0.0f;
    // With a field of view of 60, a monster within 30 degrees of the view axis needs no arrow.
    // Only the alpha drops, so the image object stays active for later frames.
    if (angle <= fov - 30.0f) {
        image->SetAlpha(0.0f);
        return;
    }
    // At twice kOpaqueDistance a is 0.5, a half-transparent pink of (1, 0.5, 0.5, 0.5); at that
    // distance or nearer a is 1, pure red.
    const float a = dist > 0.0f ? std::min(kOpaqueDistance / dist, 1.0f) : 1.0f;
    image->color = glm::vec4(1.0f, 1.0f - a, 1.0f - a, a);
}

void UIEnemyRadarItem::FinishedTween() {
    if (nowState == eState::Hit && hit) hit->SetActive(false);
    if (nowState == eState::Spawn && spawn) spawn->SetActive(false);
    if (isEnd) {
        Hide();
        return;
    }
    nowState = eState::Normal;
    if (image) image->gameObject()->SetActive(true);
    onTweenPlay = false;
}

void UIEnemyRadarItem::OnDead(Monster* monster) {
    if (dynamic_cast<ExplosiveMonster*>(monster)) {
        // It goes out with one last flash; killed before it hit anyone it flashes once
        // more, so its marker never stays behind.
        isEnd = true;
        // From the steady state this makes the next Update start the flash. In the other states
        // the flash already pending or running serves as the last one, and FinishedTween hides the
        // marker when it ends.
        if (nowState == eState::Normal) nowState = eState::Hit;
        return;
    }
    Hide();
}

void UIEnemyRadarItem::Hide() {
    // Clearing the target also silences the listeners still left on the monster, since they
    // compare it before acting; they are taken off at the next Setup or on destruction.
    target = nullptr;
    targetTrans = nullptr;
    gameObject()->SetActive(false);
    if (poolableObject) poolableObject->ReturnToPool();
}

}  // namespace game
