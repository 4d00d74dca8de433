#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

class SlowMotionAnimation;

// Bends game time with short curves (explosions, the player's death) and freezes it for
// pauses. While enabled it owns the global time scale and the physics step.
class SlowMotion : public engine::Behaviour {
public:
    // The scene's one, or a new "_SlowMotion" object (created disabled, so it does not take
    // over the time scale before something plays).
    static SlowMotion* instance();

    float timeScale = 1.0f;
    bool isPauseAvailable = true;
    float defaultFixedDeltaTime = 0.02f;
    std::vector<std::string> animationNameList;
    SlowMotionAnimation* ani = nullptr;

    void Play(int index);
    void Play();
    void Pause();
    void Resume();

    // Called by the clip player when a clip has run out: the curve has brought time back,
    // so the component hands the time scale back.
    void OnClipFinished();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();
    static inline SlowMotion* instance_ = nullptr;
};

}  // namespace game
