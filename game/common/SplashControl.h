#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/common/LocalTexts.h"

namespace engine {
class GameObject;
class UILabel;
class UITweener;
}  // namespace engine

namespace game {

// The battle scene's start splash and message banner. The splash's end starts the battle
// through the callback the battle manager installs.
class SplashControl : public engine::Behaviour {
public:
    static constexpr float kTouchBlockDelay = 0.2f;

    engine::GameObject* touchBlock = nullptr;  // blocks touches while the splash plays
    engine::GameObject* explainObj = nullptr;  // the message banner
    engine::UITweener* explainTween = nullptr;
    engine::UILabel* explain = nullptr;
    std::function<void()> endStartSplash;
    // Names the keys and buttons in a message for the device in use; without it a message shows
    // its table text.
    TextPrompts prompts;

    // The key of the last message shown (read by tools that report the flow).
    std::string explainKey;

    // Called when the start splash has played out.
    void EndStartSplsh();
    void StartExplain(std::string_view key);

    // A message on show follows the player to another device.
    void Update() override;

    const engine::MessageTable* Messages() const override;

private:
    engine::Routine ReleaseTouchBlock();
    void ShowExplain();
    uint64_t shownStamp_ = 0;
};

}  // namespace game
