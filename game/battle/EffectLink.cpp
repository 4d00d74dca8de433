/*
 * Gives the effect call an empty body: nothing is played.
 */
#include "game/battle/EffectLink.h"

namespace game::effect_link {

void PlayParticlesAndSound(engine::GameObject&) {}

}  // namespace game::effect_link
