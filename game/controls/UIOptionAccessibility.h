#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class UILabel;
}

namespace game {

class CrossHair;

// The crosshair's colour and size (with a crosshair to see them on), whether the zoom button is
// held or pressed once to zoom and once more to let go, and the switches of the screen flashes of
// being hit and of the stim pack. Opened from the options popup as a child popup; each change
// is stored at once and reaches a running battle at once.
class UIOptionAccessibility : public engine::Behaviour {
public:
    UIOptionAccessibility() { wantsUpdate_ = false; }

    engine::UILabel* colorLabel = nullptr;
    engine::UILabel* sizeLabel = nullptr;
    engine::UILabel* zoomLabel = nullptr;
    engine::UILabel* damageFlashLabel = nullptr;
    engine::UILabel* stimFlashLabel = nullptr;
    CrossHair* preview = nullptr;

    void OnColor(int direction);
    void OnSize(int direction);
    void OnZoomMode();
    void OnDamageFlash();
    void OnStimFlash();
    void OnClickClose();
    void Refresh();

    void OnEnable() override { Refresh(); }

private:
    // Stores the profile's values and shows them on both crosshairs.
    void Changed();
};

}  // namespace game
