#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

// The bridge to the phone's notification plugin. On the desktop its calls go to the engine's
// local notifications; there are no soft keys to hide.
class AndroidManager : public engine::Behaviour {
public:
    // The key of the one reminder the game schedules.
    static constexpr std::string_view kPushKey = "LuckyBox";

    static inline AndroidManager* instance = nullptr;

    AndroidManager() { wantsUpdate_ = false; }

    // Schedules `message` `triggerTime` minutes from now, replacing the waiting reminder.
    void SetPush(int triggerTime, std::string_view message);
    void CancelPush();
    void HideSoftkey() {}

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
