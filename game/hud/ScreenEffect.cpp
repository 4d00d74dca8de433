/*
 * Init must run first: it gathers the tweens, sound and widgets and hides the object, which Play
 * then shows and restarts and Stop hides.
 */
#include "game/hud/ScreenEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UIWidget.h"
#include "game/hud/RestartTweens.h"

namespace game {

void ScreenEffect::Init() {
    tweens.clear();
    gameObject()->GetComponents<engine::UITweener>(tweens);
    audioSource = GetComponent<engine::AudioSource>();
    widgets_.clear();
    gameObject()->GetComponentsInChildren<engine::UIWidget>(widgets_, true);
    gameObject()->SetActive(false);
}

void ScreenEffect::ShowFlash(bool on) {
    // The flag starts true, so a first Play without flash disables the widgets, and repeating the
    // same choice touches none of them.
    if (on == flashShown_) return;
    flashShown_ = on;
    for (engine::UIWidget* w : widgets_)
        if (w) w->SetEnabled(on);
}

void ScreenEffect::Play(bool flash) {
    gameObject()->SetActive(true);
    ShowFlash(flash);
    RestartTweens(tweens);
    if (audioSource) audioSource->Play();
}

void ScreenEffect::Stop() { gameObject()->SetActive(false); }

}  // namespace game
