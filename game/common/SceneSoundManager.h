#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

// Bends the pitch of every sound of the scene (music included) to the slow-motion time scale.
class SceneSoundManager : public engine::Behaviour {
public:
    // The menu's music object, kept across the menu's scenes until a battle starts.
    static constexpr std::string_view kMenuMusic = "_MainMenuBGM";
    static void DestroyMenuMusic();

    static bool& isReady;
    static SceneSoundManager* instance();

    std::vector<engine::Ref<engine::AudioSource>> effectSources;
    float pitchEffect = 0.0f;

    // Changes below 0.01 are ignored, so a curve settling near a value does not touch every
    // source each frame; the step back to normal pitch (1) always applies.
    void SetEffectPitch(float pitch);
    void UpdateAudioSources();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline SceneSoundManager* instance_ = nullptr;
};

}  // namespace game
