/*
 * Shows a banner with its tweens and sound for a limited time. Awake leaves the object inactive,
 * ShowEffect activates it and sets hideAt_, and Update hides it when that time comes.
 */
#include "game/hud/PlayUIEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UITweener.h"
#include "game/hud/RestartTweens.h"

namespace game {

void PlayUIEffect::Awake() {
    GetComponentsInChildren<engine::UITweener>(tweens, true);
    for (engine::UITweener* t : tweens) t->SetEnabled(false);
    audio = GetComponent<engine::AudioSource>();
    gameObject()->SetActive(false);
}

void PlayUIEffect::ShowEffect() {
    gameObject()->SetActive(true);
    RestartTweens(tweens);
    if (audio) audio->Play();
    // Shown at 10.0 it hides at 12.0; shown again at 11.0, at 13.0.
    hideAt_ = engine::Time::time + kShowSeconds;
}

void PlayUIEffect::Update() {
    if (engine::Time::time >= hideAt_) gameObject()->SetActive(false);
}

}  // namespace game
