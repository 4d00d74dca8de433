/*
 * Hands back an emptied list, so entries from earlier calls don't linger.
 */
#include "game/flow/AudioLink.h"

namespace game::audio_link {

void CollectSceneSources(std::vector<engine::AudioSource*>& out) { out.clear(); }

void SetPitch(engine::AudioSource*, float) {}

}  // namespace game::audio_link
