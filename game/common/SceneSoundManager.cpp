#include "game/common/SceneSoundManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void SceneSoundManager::DestroyMenuMusic() {
    if (engine::GameObject* bgm = engine::GameObject::Find(kMenuMusic)) engine::Object::Destroy(bgm);
}

namespace {
bool isReadyValue = false;
}  // namespace
bool& SceneSoundManager::isReady = isReadyValue;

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
    // A curve settling on normal time ends with steps below the threshold: the return to
    // normal pitch must land all the same, or every sound stays a little detuned.
    if (pitch == pitchEffect || (std::fabs(pitchEffect - pitch) < 0.01f && pitch != 1.0f)) return;
    pitchEffect = pitch;
    for (auto& s : effectSources)
        if (engine::AudioSource* src = s.Get()) src->pitch = pitch;
}

void SceneSoundManager::UpdateAudioSources() {
    effectSources.clear();
    auto* e = engine::Engine::Current();
    if (!e) return;
    std::vector<engine::AudioSource*> found;
    e->ForEachRoot([&](engine::GameObject* root) { root->GetComponentsInChildren(found); });
    effectSources.assign(found.begin(), found.end());
}

void SceneSoundManager::OnDestroy() {
    SetEffectPitch(1.0f);
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace game
