#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class UITweener;
}  // namespace engine

namespace game {

// One named full-screen overlay: its own tweens and sound, hidden until played.
class ScreenEffect : public engine::Behaviour {
public:
    std::vector<engine::UITweener*> tweens;
    engine::AudioSource* audioSource = nullptr;

    ScreenEffect() { wantsUpdate_ = false; }

    void Init();
    void Play();
    void Stop();
};

}  // namespace game
