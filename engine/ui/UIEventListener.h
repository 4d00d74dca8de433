#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Signal.h"

namespace engine {

// Hands the touch messages of one object to its handlers: press (down/up), drag (pixels) and
// click. Each event holds several handlers (control layouts chain theirs on one button): Add
// returns an id for Remove. A handler may remove itself or another while the event runs (the
// rest still run); one added meanwhile runs from the next event. Get adds the listener on first
// use and makes the object's widget touchable.
class UIEventListener : public Behaviour {
public:
    UIEventListener() { wantsUpdate_ = false; }

    Signal<GameObject*, bool> onPress;
    Signal<GameObject*, glm::vec2> onDrag;
    Signal<GameObject*> onClick;

    static UIEventListener* Get(GameObject* go);

    void OnPress(bool isDown);
    void OnDrag(glm::vec2 delta);
    void OnClick();
    const MessageTable* Messages() const override;
};

}  // namespace engine
