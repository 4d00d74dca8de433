/*
 * Gathers the tweens and the sound of its own object, then leaves that object inactive; Play
 * switches it on before rewinding them, so Init has to run first.
 */
#include "game/hud/ScreenEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UITweener.h"
#include "game/hud/RestartTweens.h"

namespace game {

void ScreenEffect::Init() {
    tweens.clear();
    gameObject()->GetComponents<engine::UITweener>(tweens);
    audioSource = GetComponent<engine::AudioSource>();
    gameObject()->SetActive(false);
}

void ScreenEffect::Play() {
    gameObject()->SetActive(true);
    RestartTweens(tweens);
    if (audioSource) audioSource->Play();
}

void ScreenEffect::Stop() { gameObject()->SetActive(false); }

}  // namespace game
