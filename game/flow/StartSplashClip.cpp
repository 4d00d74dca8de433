/*
 * Starts a routine on each enabling that waits `length` seconds, then sends endEvent to its own
 * object.
 */
#include "game/flow/StartSplashClip.h"

#include "engine/core/GameObject.h"

namespace game {

void StartSplashClip::OnEnable() { StartRoutine(Play()); }

engine::Routine StartSplashClip::Play() {
    co_await engine::WaitForSeconds(length);
    gameObject()->SendMessage(endEvent);
}

}  // namespace game
