#pragma once
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"

namespace engine {

class UIScrollView;

// On an item of a scroll view: its presses and drags move the scroll view.
class UIDragScrollView : public Behaviour {
public:
    UIDragScrollView() { wantsUpdate_ = false; }

    UIScrollView* scrollView = nullptr;  // found above when not set

    void OnEnable() override;
    void OnPress(bool isDown);
    void OnDrag(glm::vec2 delta);
    const MessageTable* Messages() const override;
};

}  // namespace engine
