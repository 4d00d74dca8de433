/*
 * Gathers the tweens below an object once, then starts or disables them as a group. Play and Stop
 * collect first, so neither depends on Awake having run.
 */
#include "game/hud/PlayAllTween.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UITweener.h"
#include "game/hud/RestartTweens.h"

namespace game {

void PlayAllTween::Awake() {
    Collect();
    Stop();
}

void PlayAllTween::Collect() {
    // Tweens added below the object later are not picked up.
    if (collected_) return;
    collected_ = true;
    // Tweens the template handed over elsewhere stay.
    GetComponentsInChildren<engine::UITweener>(tweens, true);
}

void PlayAllTween::Play(bool isForward) {
    Collect();
    RestartTweens(tweens, isForward);
}

void PlayAllTween::Stop() {
    Collect();
    for (engine::UITweener* t : tweens) t->SetEnabled(false);
}

}  // namespace game
