#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/PauseStack.h"

namespace engine {
class Animation;
}

namespace game {

// Bends game time with short curves (explosions, the player's death) and freezes it for
// pauses. While enabled it sets the slow-motion factor of the time scale and the physics step;
// its pause is a request on the pause stack, so other pauses stand or fall on their own. Its
// clips animate "SlowMotion.timeScale" and end with the event "EndSlowMotion", which hands time
// back. The keypad minus key plays the default clip.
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
    engine::PauseToken pause_;
    static inline SlowMotion* instance_ = nullptr;
};

}  // namespace game
