#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene: spatial sources are heard from the active listener's position and
// orientation. Without one every source plays as plain stereo.
class AudioListener : public Behaviour {
public:
    AudioListener() { wantsUpdate_ = false; }
    ~AudioListener() override;
    static AudioListener* current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
