#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;
class UIWidget;

// Routes touches to widgets. The platform layer calls FingerDown/Move/Up with the finger's id
// and its position in screen pixels (origin bottom-left, y up; the mouse is finger 0 or any id
// the platform likes). Each finger presses the topmost touchable widget under it (panels by
// depth, then widgets by depth), drags it and releases it, independently of other fingers.
// A press on empty space reaches nothing.
//
// Messages sent by name to the pressed widget's object (no receiver needed):
//   "OnPress"  (bool)       down and up
//   "OnDrag"   (glm::vec2)  movement since the last event, in screen pixels
//   "OnClick"  ()           released over the same object without moving past clickThreshold
class UITouchDispatcher {
public:
    static void FingerDown(int fingerId, glm::vec2 screenPosition);
    static void FingerMove(int fingerId, glm::vec2 screenPosition);
    static void FingerUp(int fingerId, glm::vec2 screenPosition);
    // A pointer moving with no button down (the desktop mouse): the widget under it gets
    // "OnHover" (bool) as the pointer enters and leaves it.
    static void PointerHover(glm::vec2 screenPosition);
    // The mouse wheel over a scroll view (under the pointer, or the one an item drags) turns it
    // by `notches` (positive away from the player).
    static void Scroll(glm::vec2 screenPosition, float notches);
    // Releases every finger (focus lost, scene change).
    static void CancelAll();

    // The back key (Escape on the desktop). Reads as down during the next frame.
    static void PressBackKey();
    static bool GetBackKeyDown();

    // The topmost touchable widget at a screen position, or nullptr.
    static UIWidget* Raycast(glm::vec2 screenPosition);

    static GameObject* PressedObject(int fingerId);
    static int activeTouchCount();

    // Position of the latest touch event and the finger it came from.
    static inline glm::vec2 lastTouchPosition{0};
    static inline int currentTouchID = -1;
    // Pixels a finger may travel and still click.
    static inline float clickThreshold = 40.0f;

    static void Reset();  // forgets every finger (a new engine)
};

}  // namespace engine
