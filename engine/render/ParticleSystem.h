#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

// Camera-facing billboards emitted in bursts and at a steady rate from a cone, with colour and
// size over their life. Particles live in world space; the pool is sized once (maxParticles).
class ParticleSystem final : public Behaviour {
public:
    struct Burst {
        float time = 0.0f;  // seconds into each cycle
        int count = 10;
    };
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        glm::vec4 color;  // current, after colour over life
        float currentSize;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    // Main.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startLifetimeRandom = 0.0f;  // up to this much longer
    float startSpeed = 5.0f;
    float startSpeedRandom = 0.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;
    int maxParticles = 256;
    // Emission.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
    // Shape: a cone along the object's +Y with this half angle (degrees) from a disc of `radius`.
    float coneAngle = 25.0f;
    float radius = 0.1f;
    // Over lifetime.
    glm::vec4 colorOverLifetimeStart{1.0f};
    glm::vec4 colorOverLifetimeEnd{1.0f, 1.0f, 1.0f, 0.0f};
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 1.0f;

    std::shared_ptr<Material> material;  // billboard texture and blending; additive white when null

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);  // stops emitting; live particles fade out
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Simulate(float dt);  // advances by dt (Update calls it with the frame time)

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

    void Awake() override;
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    void Spawn();
    float Rand();
    template <class F>
    void ForEach(bool withChildren, F&& f);

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    uint32_t rng_;
    int registryIndex_ = -1;
};

}  // namespace engine
