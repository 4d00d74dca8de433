#pragma once
#include <memory>

#include "content/weapons/WeaponFamilies.h"

namespace engine {
class AudioClip;
}

namespace content::weapons {

// The shot of a family.
std::shared_ptr<engine::AudioClip> ShotClip(const WeaponFolder& w);
// A short mechanical click: `pitchHz` sets its colour, `clacks` how many metal contacts.
std::shared_ptr<engine::AudioClip> HandlingClip(const char* name, float seconds, float pitchHz, int clacks, unsigned seed);
// The handling sounds every weapon shares ("Player/CommonSound/..."), made when first loaded.
void RegisterCommonWeaponSounds();

}  // namespace content::weapons
