#pragma once
#include <memory>

#include "content/weapons/WeaponFamilies.h"

namespace engine {
class AudioClip;
}

namespace content::weapons {

// White noise from a small linear congruential generator: each clip its own, the same every run.
struct Noise {
    unsigned state;
    float Next() {
        state = state * 1103515245u + 12345u;
        return float((state >> 9) & 0xFFFF) / 32768.0f - 1.0f;
    }
};

// The shot of a family.
std::shared_ptr<engine::AudioClip> ShotClip(const WeaponFolder& w);
// A short mechanical click: `pitchHz` sets its colour, `clacks` how many metal contacts.
std::shared_ptr<engine::AudioClip> HandlingClip(const char* name, float seconds, float pitchHz, int clacks,
                                                unsigned seed);
// The handling sounds every weapon shares ("Player/CommonSound/..."), made when first loaded.
void RegisterCommonWeaponSounds();

}  // namespace content::weapons
