/*
 * Shows one hit as a number that stays attached to the point struck. SetAttack stores that point
 * relative to the target, fills the label, picks a random flight and restarts the tweens for a
 * normal or a shield hit. LateUpdate then projects the point to the screen again each frame. The
 * object switches itself off when the position tween finishes or the point falls behind the
 * camera.
 */
#include "game/hud/UIAttackPointItem.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/hud/RestartTweens.h"

namespace game {

namespace {
// A null object leaves the list empty, so restarting it later does nothing.
void Tweens(engine::GameObject* go, std::vector<engine::UITweener*>& out) {
    out.clear();
    if (go) go->GetComponentsInChildren<engine::UITweener>(out, true);
}
}  // namespace

void UIAttackPointItem::Awake() {
    if (!uiLabel) uiLabel = GetComponentInChildren<engine::UILabel>(true);
    Tweens(gameObject(), tweeners);
    Tweens(m_goNormal, m_atweenerNormal);
    Tweens(m_sprShield ? m_sprShield->gameObject() : nullptr, m_atweenerShield);
    Tweens(m_goShieldPenetration, m_atweenerShieldPenetration);
    mRoot = GetComponentInParent<engine::UIRoot>();
    if (tweenPos) tweenPos->onFinished.Add([this] { gameObject()->SetActive(false); });
}

void UIAttackPointItem::SetAttack(engine::Transform* target, glm::vec3 worldPosition, int damage, glm::vec4 color,
                                  bool toShield) {
    // Place switches off the direct children when a point falls behind the camera, so a reused
    // number has to switch its moving part on again.
    if (tweenPos) tweenPos->gameObject()->SetActive(true);
    if (m_goShieldPenetration) m_goShieldPenetration->SetActive(false);
    if (m_goNormal) m_goNormal->SetActive(false);

    parent = target;
    // Kept in the target's space so the number moves and turns with it; with no target this is a
    // plain world position, and Place reads it as one.
    localPosition = target ? target->InverseTransformPoint(worldPosition) : worldPosition;
    Place();

    if (uiLabel) {
        text_.clear();
        fmt::format_to(std::back_inserter(text_), "{}", damage);
        uiLabel->SetText(text_);
        uiLabel->color = color;
    }
    if (tweenPos) {
        // One of six sideways offsets, with a rise of 100 plus up to 50. The end point is set
        // before the restart below.
        const int x = xDirArr[size_t(engine::Random::Range(0, int(xDirArr.size())))];
        tweenPos->to = glm::vec3(float(x), 100.0f + engine::Random::Range(0.0f, 50.0f), 0.0f);
    }
    RestartTweens(tweeners);

    if (!toShield) {
        if (m_sprShield) m_sprShield->gameObject()->SetActive(false);
        if (m_goNormal) m_goNormal->SetActive(true);
        RestartTweens(m_atweenerNormal);
    } else {
        if (m_goNormal) m_goNormal->SetActive(false);
        if (m_sprShield) m_sprShield->gameObject()->SetActive(true);
        RestartTweens(m_atweenerShield);
    }
    SetShieldPenetration(false);
}

// SetAttack ends by switching this off, so a caller that wants it shown must call after SetAttack.
void UIAttackPointItem::SetShieldPenetration(bool on) {
    if (m_goShieldPenetration) m_goShieldPenetration->SetActive(on);
    if (on) RestartTweens(m_atweenerShieldPenetration);
}

void UIAttackPointItem::LateUpdate() { Place(); }

void UIAttackPointItem::Place() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Transform* p = parent.Get();
    const glm::vec3 world = p ? p->TransformPoint(localPosition) : localPosition;
    const glm::vec3 screen = cam->WorldToScreenPoint(world);
    if (screen.z < 0.0f) {
        engine::Transform* t = transform();
        for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
        gameObject()->SetActive(false);
        return;
    }
    const float height = float(std::max(cam->pixelHeight(), 1));
    screenHalf = glm::vec2(float(cam->pixelWidth()), height) * 0.5f;
    // Pixels to UI units: at 1920x1080 with an active height of 720, s is 2/3 and the half sizes
    // are 640 and 360. With a padding of 25, x stays within -615 to 615 and y within -335 to 335.
    // The inner max keeps the upper bound from dropping below the lower one in a tiny window,
    // which std::clamp requires.
    const float s = float(mRoot ? mRoot->activeHeight : 720) / height;
    const float pad = float(padding);
    const float w = s * screenHalf.x, h = s * screenHalf.y;
    transform()->localPosition =
        glm::vec3(std::clamp(s * (screen.x - screenHalf.x), pad - w, std::max(pad - w, w - pad)),
                  std::clamp(s * (screen.y - screenHalf.y), pad - h, std::max(pad - h, h - pad)), screen.z);
}

}  // namespace game
