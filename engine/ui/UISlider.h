#pragma once
#include <glm/glm.hpp>
#include "engine/ui/UIProgressBar.h"

namespace engine {

// A progress bar the player sets by pressing and dragging along it.
class UISlider : public UIProgressBar {
public:
    void Awake() override;
    void OnPress(bool isDown);
    void OnDrag(glm::vec2 delta);
    const MessageTable* Messages() const override;

    // The value under a screen position along the track.
    float ScreenToValue(glm::vec2 screen) const;
};

}  // namespace engine
