/*
 * Keeps one pitch for the scene's effect sources: Start collects them, SetEffectPitch passes a new
 * value to each, and OnDestroy puts it back to 1.
 */
#include "game/flow/SceneSoundManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/AudioLink.h"

namespace game {

SceneSoundManager* SceneSoundManager::instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<SceneSoundManager>();
    return instance_;
}

void SceneSoundManager::Awake() {
    isReady = true;
    if (!instance_) instance_ = this;
}

void SceneSoundManager::Start() { UpdateAudioSources(); }

void SceneSoundManager::SetEffectPitch(float pitch) {
    // Requests within 0.01 of the stored pitch are dropped: at 1.0, asking for 1.005 touches no
    // source.
    if (std::fabs(pitchEffect - pitch) < 0.01f) return;
    pitchEffect = pitch;
    for (engine::AudioSource* s : effectSources)
        if (s) audio_link::SetPitch(s, pitch);
}

void SceneSoundManager::UpdateAudioSources() { audio_link::CollectSceneSources(effectSources); }

void SceneSoundManager::OnDestroy() {
    SetEffectPitch(1.0f);
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace game
