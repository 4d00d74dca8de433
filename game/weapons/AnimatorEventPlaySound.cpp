/*
 * Fills a map from event name to audio source and plays from it on animation events. Preload must
 * run before PlaySound can find anything, either from Awake or by its own event.
 */
#include "game/weapons/AnimatorEventPlaySound.h"

#include "engine/audio/AudioSource.h"
#include "game/weapons/AnimatorEventPreload.h"

namespace game {

void AnimatorEventPlaySound::Awake() {
    if (preloadOnAwake) Preload();
}

void AnimatorEventPlaySound::Preload() {
    eventObjects.clear();
    // Only resources load; asset bundles find nothing here.
    if (basePath == eBasePath::Resources)
        PreloadEventObjects(resourcePath, eventList, transform(),
                            [this](const std::string& name, engine::GameObject* copy) {
                                engine::AudioSource* source = copy->GetComponentInChildren<engine::AudioSource>(true);
                                // A copy without an audio source gets no entry, so its name stays
                                // silent.
                                if (!source) return;
                                source->volume = VOLUME;
                                eventObjects[name] = source;
                            });
    // Set even when no sound was found: it tells that Preload ran, not that there is something to
    // play.
    preloaded_ = true;
}

void AnimatorEventPlaySound::PlaySound(std::string_view name) {
    auto it = eventObjects.find(name);
    if (it != eventObjects.end() && it->second) it->second->Play();
}

const engine::MessageTable* AnimatorEventPlaySound::Messages() const {
    static const auto table = engine::MessageTable::Of<AnimatorEventPlaySound>({
        {"Preload", &AnimatorEventPlaySound::Preload},
        {"PlaySound", &AnimatorEventPlaySound::PlaySound},
    });
    return &table;
}

}  // namespace game
