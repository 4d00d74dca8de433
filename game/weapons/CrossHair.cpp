/*
 * Shows the weapon's state on screen: the bars move with each SetAccuracy, the hit marker replays
 * the tweeners collected in Start, and the scope calls hide the normal crosshair, with or without
 * an overlay in its place. ApplyLook puts the profile's colour and size on the marks.
 */
#include "game/weapons/CrossHair.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweener.h"

namespace game {

namespace {

void Show(engine::GameObject* go, bool on) {
    // Skips the call when the state already fits, as the reload alert is reported again after each
    // ray shot.
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// Moves one bar along one axis; the other coordinates stay where the layout put them.
void Place(engine::UISprite* bar, glm::vec3& remembered, int axis, float value) {
    if (!bar) return;
    glm::vec3 p = bar->transform()->localPosition;
    p[axis] = value;
    bar->transform()->localPosition = p;
    remembered = p;
}

}  // namespace

void CrossHair::Start() {
    ApplyLook();
    Show(zoomScope, false);
    if (hit && hitTweeners.empty()) hit->gameObject()->GetComponents(hitTweeners);
}

void CrossHair::SetAccuracy(float a) {
    Place(left, posLeft, 0, -a);
    Place(right, posRight, 0, a);
    Place(top, posTop, 1, a);
    Place(bottom, posBottom, 1, -a);
}

void CrossHair::ApplyLook() {
    if (!defaultCrossHair) return;
    const UserInfo& user = UserInfo::instance();
    // A profile index outside the palette is clamped to its nearest end.
    const glm::vec3 rgb = kPalette[size_t(std::clamp(user.crossHairColor, 0, UserInfo::kCrossHairColors - 1))];
    const float scale = float(user.crossHairSize) / 100.0f;
    std::vector<engine::UISprite*> marks;
    defaultCrossHair->GetComponentsInChildren(marks, true);
    for (engine::UISprite* mark : marks) {
        // Only the colour changes; each mark keeps its own alpha.
        mark->color = glm::vec4(rgb, mark->color.a);
        mark->transform()->localScale = glm::vec3(scale);
    }
}

void CrossHair::SetReloadAlert(bool on) { Show(reloadAlert, on); }

void CrossHair::PlayHit() { engine::UITweener::PlayAllFromStart(hitTweeners); }

void CrossHair::ActivateAimingScope(bool on) { Show(defaultCrossHair, !on); }

void CrossHair::ActivateZoomScope(bool on) {
    Show(defaultCrossHair, !on);
    Show(zoomScope, on);
}

}  // namespace game
