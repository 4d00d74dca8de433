/*
 * Synthesises the weapon sounds from formulas of time instead of loading recordings. Each clip is
 * a function from seconds to a sample value that carries its own noise generator, so its state
 * moves on with every call and the result depends on the calls coming in order. Shots take their
 * numbers from the weapon folder, while the shared handling sounds come from a table and are
 * registered as factories under their resource paths.
 */
#include "content/weapons/WeaponSounds.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/io/Resources.h"

namespace content::weapons {

namespace {

constexpr float kTau = 6.2831853f;

}  // namespace

std::shared_ptr<engine::AudioClip> ShotClip(const WeaponFolder& w) {
    const ShotSound s = w.shot;
    Noise noise{s.seed};
    float low = 0.0f;
    return engine::AudioClip::Synthesize(std::string(w.folderName) + "_Attack", s.seconds,
                                         [s, noise, low](float t) mutable {
                                             // Filtered noise for the blast, a falling sine for the body.
                                             low += (noise.Next() - low) * 0.35f;
                                             // `low` closes 35% of the gap to the noise at each
                                             // call, which dulls the hiss: a steady input of 1
                                             // gives 0.35, then 0.5775.
                                             const float crack = low * std::exp(-s.crackDecay * t);
                                             // The phase t * (1 - 0.4t) makes the pitch thumpHz *
                                             // (1 - 0.8t): full at the start, 80% of it after a
                                             // quarter of a second.
                                             const float thump = std::sin(kTau * s.thumpHz * t * (1.0f - 0.4f * t)) *
                                                                 std::exp(-6.0f * t);
                                             const float ring = std::sin(kTau * s.ringHz * t) * std::exp(-14.0f * t);
                                             return 0.9f * (0.6f * crack + 0.5f * thump + s.ringShare * ring);
                                         });
}

std::shared_ptr<engine::AudioClip> HandlingClip(const char* name, float seconds, float pitchHz, int clacks,
                                                unsigned seed) {
    Noise noise{seed};
    return engine::AudioClip::Synthesize(name, seconds, [=](float t) mutable {
        // Each clack gets an equal slot, and `local` restarts both decay and sine in it: 0.18 s
        // with 2 clacks hits at 0 and 0.09 s. `clacks` should be at least 1.
        const float slot = seconds / float(clacks);
        const float local = std::fmod(t, slot);
        const float hit = std::exp(-90.0f * local);
        return 0.5f * hit * (0.6f * noise.Next() + 0.4f * std::sin(kTau * pitchHz * local));
    });
}

void RegisterCommonWeaponSounds() {
    struct Common {
        const char* path;
        float seconds, pitch;
        int clacks;
    };
    static const Common kCommon[] = {
        {"Player/CommonSound/Weapon_clipin", 0.18f, 900.0f, 2},
        {"Player/CommonSound/Weapon_clipout", 0.14f, 650.0f, 1},
        {"Player/CommonSound/Weapon_boltin", 0.16f, 1400.0f, 2},
        {"Player/CommonSound/Weapon_boltout", 0.14f, 1100.0f, 1},
        {"Player/CommonSound/Weapon_bullet_in", 0.1f, 2000.0f, 1},
        {"Player/CommonSound/Weapon_deploy", 0.3f, 500.0f, 3},
    };
    // Seeds follow table order, 101 for the first row, so a row put in the middle changes the
    // noise of those after it.
    unsigned seed = 101;
    for (const Common& c : kCommon) {
        const std::string path = c.path;
        // The factory runs after this loop has moved on, so it captures copies of the row, seed
        // and path.
        engine::Resources::Register<engine::AudioClip>(path, [c, seed, path] {
            return HandlingClip(path.substr(path.rfind('/') + 1).c_str(), c.seconds, c.pitch, c.clacks, seed);
        });
        ++seed;
    }
}

}  // namespace content::weapons
