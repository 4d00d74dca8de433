#pragma once
#include <vector>

#include "engine/ui/TweenAlpha.h"

namespace engine {
class UIWidget;
}

namespace game {

// An alpha tween that fades every widget below it, not only its own.
class TweenAlphaIncludeChild : public engine::TweenAlpha {
public:
    std::vector<engine::UIWidget*> childList;

    void Awake() override;
    void SetValue(float v) override;

private:
    void Collect();
    bool collected_ = false;
};

}  // namespace game
