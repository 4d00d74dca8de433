/*
 * Runs the cool-down of a skill button by counting currentCoolTime down in Update and showing the
 * remaining share as a fill. DecreaseCount disables the button and StartCoolTime starts the
 * countdown; the end of that countdown is what enables the button again, so the first needs the
 * second.
 */
#include "game/hud/InGameUISkillDefault.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace game {

namespace {
constexpr float kCoolingBackgroundAlpha = 0.5f;
}

void InGameUISkillDefault::SetFill(float amount, float backgroundAlpha) {
    for (engine::UISprite* s : {uiSprite, uiSpriteInvert})
        if (s) s->fillAmount = amount;
    if (uiSpriteBG) uiSpriteBG->SetAlpha(backgroundAlpha);
}

void InGameUISkillDefault::OnInit(float t) {
    coolTime = t;
    SetFill(0.0f, 0.0f);
}

void InGameUISkillDefault::DecreaseCount() {
    if (uiButton) uiButton->SetIsEnabled(false);
}

void InGameUISkillDefault::StartCoolTime() {
    // A repeated call doesn't restart a running countdown.
    if (isCoolTimeInProgress) return;
    isCoolTimeInProgress = true;
    currentCoolTime = coolTime;
}

bool InGameUISkillDefault::IsUsable() const { return !isCoolTimeInProgress && (!uiButton || uiButton->isEnabled()); }

void InGameUISkillDefault::Update() {
    if (!isCoolTimeInProgress) return;
    if (currentCoolTime > 0.0f) {
        currentCoolTime = std::max(currentCoolTime - engine::Time::deltaTime, 0.0f);
        // With a coolTime of 4 and 1 second left, the fill is 0.25.
        SetFill(coolTime > 0.0f ? currentCoolTime / coolTime : 0.0f, kCoolingBackgroundAlpha);
        return;
    }
    isCoolTimeInProgress = false;
    SetFill(0.0f, 0.0f);
    if (uiButton) uiButton->SetIsEnabled(true);
}

}  // namespace game
