#pragma once

namespace engine {
class GameObject;
}

namespace game::effect_link {

// Restarts the particle system of an effect object and plays its audio source if it has one.
// A stand-in until the render and audio modules are part of the build: it does nothing yet.
void PlayParticlesAndSound(engine::GameObject& effect);

}  // namespace game::effect_link
