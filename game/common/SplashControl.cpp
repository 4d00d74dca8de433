/*
 * Ends the start splash and shows banner messages worded for the input device in use.
 * EndStartSplsh is reached by name through Messages; it starts the delayed release of the touch
 * block and calls the callback without waiting for it. StartExplain keeps the key so that Update
 * can rebuild the text.
 */
#include "game/common/SplashControl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITweener.h"
#include "game/common/LocalTexts.h"

namespace game {

void SplashControl::EndStartSplsh() {
    StartRoutine(ReleaseTouchBlock());
    if (endStartSplash) endStartSplash();
}

engine::Routine SplashControl::ReleaseTouchBlock() {
    co_await engine::WaitForSeconds(kTouchBlockDelay);
    if (touchBlock) touchBlock->SetActive(false);
}

void SplashControl::StartExplain(std::string_view key) {
    explainKey = key;
    if (explainObj) explainObj->SetActive(true);
    if (explainTween) explainTween->PlayForward();
    ShowExplain();
}

void SplashControl::ShowExplain() {
    if (!explain) return;
    const std::string text = engine::Localization::Get(DeviceTextKey(explainKey));
    // Remembers the stamp this text was built with; Update compares against it and rebuilds only
    // when it has moved.
    shownStamp_ = prompts.stamp ? prompts.stamp() : 0;
    explain->SetText(prompts.fill ? prompts.fill(text) : text);
}

void SplashControl::Update() {
    if (!prompts.stamp || !explainObj || !explainObj->activeSelf() || explainKey.empty()) return;
    if (prompts.stamp() != shownStamp_) ShowExplain();
}

const engine::MessageTable* SplashControl::Messages() const {
    static const auto table = engine::MessageTable::Of<SplashControl>({
        {"EndStartSplsh", &SplashControl::EndStartSplsh},
    });
    return &table;
}

}  // namespace game
