#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

// Plays prepared effects by name from animation events: each name of `eventList` is the
// template at `resourcePath` + name, instantiated once under this object.
class AnimatorEventPlayEffect : public engine::Behaviour {
public:
    enum class eBasePath { Resources = 0 };

    bool preloadOnAwake = false;
    eBasePath basePath = eBasePath::Resources;
    std::string resourcePath;
    std::vector<std::string> eventList;
    std::map<std::string, engine::GameObject*, std::less<>> eventObjects;

    AnimatorEventPlayEffect() { wantsUpdate_ = false; }

    void Preload();
    // Plays every particle system and sound under the named effect; unknown names do nothing.
    void PlayEffect(std::string_view name);
    bool IsPreloaded() const { return preloaded_; }

    void Awake() override;
    const engine::MessageTable* Messages() const override;

private:
    bool preloaded_ = false;
    // Reused so that playing an effect does not allocate.
    std::vector<engine::ParticleSystem*> particles_;
    std::vector<engine::AudioSource*> sounds_;
};

}  // namespace game
