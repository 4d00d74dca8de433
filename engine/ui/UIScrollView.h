#pragma once
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"
#include "engine/ui/UIBounds.h"

namespace engine {

class UIPanel;

// Content that is dragged inside a clipping panel on the same object. Dragging moves the panel's
// object and shifts its clip offset back, so the window stays and the content slides. On
// release the content springs back inside the window when restrictWithinPanel is set.
// A flick keeps the content gliding after release (slowing down, in real time) unless
// dragEffect is None. Items forward their touches with UIDragScrollView; the object itself
// can be touchable too.
class UIScrollView : public Behaviour {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    float springStrength = 13;
    float momentumDamping = 9;  // per second

    Signal<> onDragStarted;
    Signal<> onDragFinished;

    UIPanel* panel() const;
    bool isDragging() const { return dragging_; }
    // Bounds of the content in the panel's space.
    UIBounds bounds() const;

    void Press(bool isDown);
    void Drag(glm::vec2 screenDelta);
    void MoveRelative(glm::vec3 delta);
    // The mouse wheel: a list that centres its items (UICenterOnChild on the content) steps one
    // item per turn, any other moves by scrollStep units a notch and stays inside the window.
    void Scroll(float notches);
    float scrollStep = 60;
    // Puts the start of the content (left edge, or top edge for vertical lists) at the start
    // of the window, at once.
    void ResetPosition();
    // The move that would bring the content inside the window (zero when it is inside).
    glm::vec3 ConstrainOffset() const;
    // Brings the content inside the window; returns whether it had to move.
    bool RestrictWithinBounds(bool instant);

    bool isGliding() const { return glm::length(momentum_) > 0; }

    void Update() override;
    void OnDisable() override;
    void OnPress(bool isDown) { Press(isDown); }
    void OnDrag(glm::vec2 delta) { Drag(delta); }
    const MessageTable* Messages() const override;

private:
    glm::vec3 Mask(glm::vec3 v) const;
    bool pressed_ = false;
    bool dragging_ = false;
    glm::vec3 momentum_{0};  // UI units per 1/60 s
};

}  // namespace engine
