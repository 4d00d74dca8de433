/*
 * Registers animation resources, then audio resources, through two engine calls and keeps no state
 * itself.
 */
#include "content/anim/RegisterAnimation.h"

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"

namespace content {

void RegisterAnimation() {
    engine::RegisterAnimationFolder("");
    engine::RegisterAudioFolder("");
}

}  // namespace content
