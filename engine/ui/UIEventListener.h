#pragma once
#include <functional>
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"

namespace engine {

// Hands the touch messages of one object to plain callbacks: press (down/up), drag (pixels)
// and click. Get adds the listener on first use and makes the object's widget touchable.
class UIEventListener : public Behaviour {
public:
    UIEventListener() { wantsUpdate_ = false; }

    std::function<void(GameObject*, bool)> onPress;
    std::function<void(GameObject*, glm::vec2)> onDrag;
    std::function<void(GameObject*)> onClick;

    static UIEventListener* Get(GameObject* go);

    void OnPress(bool isDown);
    void OnDrag(glm::vec2 delta);
    void OnClick();
    const MessageTable* Messages() const override;
};

}  // namespace engine
