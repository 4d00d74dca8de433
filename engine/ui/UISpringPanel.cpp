/*
 * Begin configures and enables one spring per object, Update closes part of the gap each frame,
 * and Finish lands exactly on the target. Every step goes through MovePanel, which shifts the clip
 * offset by the opposite amount.
 */
#include "engine/ui/UISpringPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"

namespace engine {

namespace {
void MovePanel(GameObject* go, glm::vec3 to) {
    glm::vec3& p = go->transform()->localPosition;
    glm::vec3 d = to - p;
    p = to;
    if (auto* panel = go->GetComponent<UIPanel>()) panel->clipOffset -= glm::vec2(d);
}
}  // namespace

UISpringPanel* UISpringPanel::Begin(GameObject* go, glm::vec3 target, float strength) {
    auto* sp = go->GetComponent<UISpringPanel>();
    if (!sp) sp = go->AddComponent<UISpringPanel>();
    sp->target = target;
    sp->strength = strength;
    // A reused spring drops the listeners of its previous run.
    sp->onFinished.Clear();
    sp->SetEnabled(true);
    return sp;
}

void UISpringPanel::Update() {
    glm::vec3 p = transform()->localPosition;
    // Frame-rate independent easing: strength 13 at 1/60 s covers about 19% of the remaining gap.
    float k = 1.0f - std::exp(-strength * Time::unscaledDeltaTime);
    glm::vec3 next = p + (target - p) * k;
    // The easing alone only approaches the target, so the last half unit is jumped.
    if (glm::length(target - next) < 0.5f) {
        Finish();
        return;
    }
    MovePanel(gameObject(), next);
}

void UISpringPanel::Finish() {
    MovePanel(gameObject(), target);
    // Disabled before the signal, so a handler that enables the spring again is not undone.
    SetEnabled(false);
    onFinished();
}

}  // namespace engine
