/*
 * Fades a full-screen sprite by stepping its colour toward clear or opaque in a timed routine.
 * Both fades start from the current colour, so one that interrupts the other carries on without a
 * jump. Fading in ends with the callback, fading out with a message to the battle manager's
 * object.
 */
#include "game/common/SceneFadeInOut.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISprite.h"
#include "game/common/BattleEvents.h"

namespace game {

namespace {
const glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
const glm::vec4 kOpaque{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void SceneFadeInOut::Awake() {
    sprite = GetComponent<engine::UISprite>();
    if (sprite) {
        color = sprite->color;
        coverShown = sprite->enabled();
    }
}

void SceneFadeInOut::StartFadeIn() {
    sprite = GetComponent<engine::UISprite>();
    StopAllRoutines();  // a new fade replaces one still running
    StartRoutine(FadeIn());
}

void SceneFadeInOut::EndScene() {
    StopAllRoutines();
    StartRoutine(FadeOut());
}

engine::Routine SceneFadeInOut::FadeIn() {
    for (;;) {
        // Each step covers 1.5 * 0.05 = 7.5% of the remaining distance at the default speed, so
        // alpha only approaches zero. The 0.05 threshold ends the loop, after 39 steps from full
        // alpha, and the colour then snaps to clear.
        SetColor(glm::mix(color, kClear, fadeSpeed * FADE_CYCLE));
        if (color.a <= 0.05f) {
            SetColor(kClear);
            ShowCover(false);
            if (onFinishedFadeIn) onFinishedFadeIn();
            co_return;
        }
        co_await engine::WaitForSeconds(FADE_CYCLE);
    }
}

engine::Routine SceneFadeInOut::FadeOut() {
    for (;;) {
        ShowCover(true);
        SetColor(glm::mix(color, kOpaque, fadeSpeed * FADE_CYCLE));
        if (color.a >= 0.95f) {
            // The stage battle manager takes over: lucky box, then the next stage.
            if (BattleEvents* bm = BattleEvents::instance())
                bm->gameObject()->SendRequiredMessage("GetLuckyBox", false);
            co_return;
        }
        co_await engine::WaitForSeconds(FADE_CYCLE);
    }
}

void SceneFadeInOut::ShowCover(bool on) {
    coverShown = on;
    if (sprite) sprite->SetEnabled(on);
}

void SceneFadeInOut::SetColor(const glm::vec4& c) {
    color = c;
    if (sprite) sprite->color = c;
}

}  // namespace game
