#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// Shows and hides objects of a list from animation events, one frame after the event.
class AnimatorEventDisplayObject : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objectList;

    AnimatorEventDisplayObject() { wantsUpdate_ = false; }

    // Indices outside the list are ignored.
    void ShowObject(int index);
    void HideObject(int index);
    void HideAllObject();

    const engine::MessageTable* Messages() const override;

private:
    engine::Routine SetActiveNextFrame(int index, bool active);
    engine::Routine HideAllNextFrame();
};

}  // namespace game
