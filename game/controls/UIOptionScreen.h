#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class UIPopupList;
}

namespace game {

// A plain resolution chooser: the device's own size (remembered from the first run) and the
// common widths 1280, 1920 and 2560 at the screen's aspect ratio.
class UIOptionScreen : public engine::Behaviour {
public:
    UIOptionScreen() { wantsUpdate_ = false; }

    engine::UIPopupList* list = nullptr;  // template value; defaults to the list on this object

    void OnChange();
    // Renders at width 1280 with the screen's aspect ratio.
    static void SetupResolution();

    void Awake() override;
};

}  // namespace game
