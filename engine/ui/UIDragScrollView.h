#pragma once
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {

class UIScrollView;

// On an item of a scroll view: its presses and drags move the scroll view.
class UIDragScrollView : public Behaviour {
public:
    UIDragScrollView() { wantsUpdate_ = false; }

    UIScrollView* scrollView = nullptr;  // found above when not set

    void OnEnable() override;
    void OnDisable() override;
    void OnPress(bool isDown);
    void OnDrag(glm::vec2 delta);
    const MessageTable* Messages() const override;

private:
    Ref<UIScrollView> pressedView_;  // the view this item's finger holds down
};

}  // namespace engine
