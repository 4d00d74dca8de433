/*
 * Instantiates the listed effects once, keeps them in a map by name, and restarts their particles
 * and sounds on request. Preload has to run before PlayEffect, either from Awake or by message;
 * until then PlayEffect does nothing.
 */
#include "game/weapons/AnimatorEventPlayEffect.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/AnimatorEventPreload.h"

namespace game {

void AnimatorEventPlayEffect::Awake() {
    if (preloadOnAwake) Preload();
}

void AnimatorEventPlayEffect::Preload() {
    eventObjects.clear();
    // A name listed twice is instantiated twice, and the map keeps the later copy.
    PreloadEventObjects(resourcePath, eventList, transform(),
                        [this](const std::string& name, engine::GameObject* copy) { eventObjects[name] = copy; });
    preloaded_ = true;
    // The lists PlayEffect fills take their largest size now, not at each effect's first show.
    for (auto& [name, copy] : eventObjects) {
        if (!copy) continue;
        // Clearing a vector keeps its capacity, so after this loop both lists have room for the
        // largest effect.
        particles_.clear();
        copy->GetComponentsInChildren(particles_, true);
        sounds_.clear();
        copy->GetComponentsInChildren(sounds_, true);
    }
    particles_.clear();
    sounds_.clear();
}

void AnimatorEventPlayEffect::PlayEffect(std::string_view name) {
    if (!preloaded_) return;
    // The map's transparent comparison finds a string_view directly, without building a string for
    // each event.
    auto it = eventObjects.find(name);
    if (it == eventObjects.end() || !it->second) return;
    particles_.clear();
    it->second->GetComponentsInChildren(particles_, true);
    for (engine::ParticleSystem* p : particles_) p->Play(false);
    sounds_.clear();
    it->second->GetComponentsInChildren(sounds_, true);
    for (engine::AudioSource* s : sounds_) s->Play();
}

const engine::MessageTable* AnimatorEventPlayEffect::Messages() const {
    static const auto table = engine::MessageTable::Of<AnimatorEventPlayEffect>({
        {"Preload", &AnimatorEventPlayEffect::Preload},
        {"PlayEffect", &AnimatorEventPlayEffect::PlayEffect},
    });
    return &table;
}

}  // namespace game
