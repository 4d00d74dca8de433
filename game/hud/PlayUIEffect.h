#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class UITweener;
}  // namespace engine

namespace game {

// A banner: shown with its tweens and sound, hidden again two seconds of game time later.
class PlayUIEffect : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2.0f;

    std::vector<engine::UITweener*> tweens;
    engine::AudioSource* audio = nullptr;

    void Awake() override;
    void Update() override;
    // Shown again while showing, it restarts and stays two seconds from now.
    void ShowEffect();

private:
    float hideAt_ = 0.0f;
};

}  // namespace game
