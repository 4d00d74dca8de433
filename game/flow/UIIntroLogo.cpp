/*
 * Runs the whole intro as one routine whose waits add up to 2 + 0.5 + 1 = 3.5 seconds. The menu is
 * set up before the fade begins, so it is ready underneath.
 */
#include "game/flow/UIIntroLogo.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UITweener.h"
#include "game/flow/MainMenu.h"

namespace game {

void UIIntroLogo::Start() { StartRoutine(Play()); }

engine::Routine UIIntroLogo::Play() {
    if (animator) animator->SetTrigger(hash_ReqStartDead);
    co_await engine::WaitForSeconds(kShowSeconds);
    if (mainMenu) mainMenu->Setup();
    co_await engine::WaitForSeconds(kSetupToFade);
    if (tweener) tweener->PlayForward();
    co_await engine::WaitForSeconds(kFadeSeconds);
    gameObject()->SetActive(false);
}

}  // namespace game
