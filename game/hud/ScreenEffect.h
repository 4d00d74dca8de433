#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class UITweener;
class UIWidget;
}  // namespace engine

namespace game {

// One named full-screen overlay: its own tweens and sound, hidden until played.
class ScreenEffect : public engine::Behaviour {
public:
    std::vector<engine::UITweener*> tweens;
    engine::AudioSource* audioSource = nullptr;

    ScreenEffect() { wantsUpdate_ = false; }

    void Init();
    // Without the flash the overlay draws nothing; its sound plays all the same.
    void Play(bool flash = true);
    void Stop();

private:
    void ShowFlash(bool on);

    std::vector<engine::UIWidget*> widgets_;
    bool flashShown_ = true;
};

}  // namespace game
