#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Animation;
}

namespace game {

// Bends game time with short curves (explosions, the player's death) and freezes it for
// pauses. While enabled it owns the global time scale and the physics step. Its clips animate
// "SlowMotion.timeScale" and end with the event "EndSlowMotion", which hands time back.
class SlowMotion : public engine::Behaviour {
public:
    // The scene's one, or a new "_SlowMotion" object (created disabled, so it does not take
    // over the time scale before something plays).
    static SlowMotion* instance();

    float timeScale = 1.0f;
    bool isPauseAvailable = true;
    float defaultFixedDeltaTime = 0.02f;
    std::vector<std::string> animationNameList;
    engine::Animation* ani = nullptr;

    void Play(int index);
    void Play();
    void Pause();
    void Resume();
    // The clip has brought time back to normal: apply it once more and let go of time.
    void EndSlowMotion();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    const engine::MessageTable* Messages() const override;

private:
    void Apply();
    static inline SlowMotion* instance_ = nullptr;
};

}  // namespace game
