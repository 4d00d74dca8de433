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
    if (explain) explain->SetText(engine::Localization::Get(DeviceTextKey(key)));
}

const engine::MessageTable* SplashControl::Messages() const {
    static const auto table = engine::MessageTable::Of<SplashControl>({
        {"EndStartSplsh", &SplashControl::EndStartSplsh},
    });
    return &table;
}

}  // namespace game
