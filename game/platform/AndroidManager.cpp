/*
 * Passes the game's reminder to the engine's local notifications under one key, after Awake has
 * initialised them.
 */
#include "game/platform/AndroidManager.h"

#include "engine/services/LocalNotifications.h"

namespace game {

void AndroidManager::Awake() {
    instance = this;
    engine::LocalNotifications::instance().Init();
}

void AndroidManager::OnDestroy() {
    // A newer object that has already taken the slot stays registered.
    if (instance == this) instance = nullptr;
}

void AndroidManager::SetPush(int triggerTime, std::string_view message) {
    // Minutes become seconds, widened first so the product cannot overflow an int.
    engine::LocalNotifications::instance().Schedule(kPushKey, int64_t(triggerTime) * 60, message);
}

void AndroidManager::CancelPush() { engine::LocalNotifications::instance().Cancel(kPushKey); }

}  // namespace game
