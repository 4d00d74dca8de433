/*
 * Switches listed objects on or off through short routines, so that each event takes effect in the
 * next frame and not in the middle of the current one. The list is read after the wait, so its
 * contents at that later moment decide what is switched.
 */
#include "game/weapons/AnimatorEventDisplayObject.h"

#include "engine/core/GameObject.h"

namespace game {

void AnimatorEventDisplayObject::ShowObject(int index) { StartRoutine(SetActiveNextFrame(index, true)); }

void AnimatorEventDisplayObject::HideObject(int index) { StartRoutine(SetActiveNextFrame(index, false)); }

void AnimatorEventDisplayObject::HideAllObject() { StartRoutine(HideAllNextFrame()); }

engine::Routine AnimatorEventDisplayObject::SetActiveNextFrame(int index, bool active) {
    co_await engine::NextFrame{};
    // The index comes from outside and is checked only now, against the list as it stands after
    // the wait.
    if (index < 0 || index >= int(objectList.size())) co_return;
    if (engine::GameObject* go = objectList[size_t(index)].Get()) go->SetActive(active);
}

engine::Routine AnimatorEventDisplayObject::HideAllNextFrame() {
    co_await engine::NextFrame{};
    // Entries whose object is unset or gone are passed over.
    for (const auto& entry : objectList)
        if (engine::GameObject* go = entry.Get()) go->SetActive(false);
}

const engine::MessageTable* AnimatorEventDisplayObject::Messages() const {
    static const auto table = engine::MessageTable::Of<AnimatorEventDisplayObject>({
        {"ShowObject", &AnimatorEventDisplayObject::ShowObject},
        {"HideObject", &AnimatorEventDisplayObject::HideObject},
        {"HideAllObject", &AnimatorEventDisplayObject::HideAllObject},
    });
    return &table;
}

}  // namespace game
