#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
}

namespace game {

// Plays prepared sounds by name from animation events: each name of `eventList` is the
// template at `resourcePath` + name, instantiated once under this object for its audio source.
class AnimatorEventPlaySound : public engine::Behaviour {
public:
    enum class eBasePath { Resources = 0, Assetbundle = 1 };
    static constexpr float VOLUME = 0.5f;

    bool preloadOnAwake = false;
    eBasePath basePath = eBasePath::Resources;
    std::string resourcePath;
    std::vector<std::string> eventList;
    std::map<std::string, engine::AudioSource*, std::less<>> eventObjects;

    AnimatorEventPlaySound() { wantsUpdate_ = false; }

    void Preload();
    // Unknown names do nothing.
    void PlaySound(std::string_view name);
    bool IsPreloaded() const { return preloaded_; }

    void Awake() override;
    const engine::MessageTable* Messages() const override;

private:
    bool preloaded_ = false;
};

}  // namespace game
