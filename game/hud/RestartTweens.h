#pragma once
#include <vector>

#include "engine/ui/UITweener.h"

namespace game {

// Plays each tween from its beginning. The rewind follows the tween's direction, so the
// direction is set first.
inline void RestartTweens(const std::vector<engine::UITweener*>& tweens, bool forward = true) {
    for (engine::UITweener* t : tweens) {
        t->Play(forward);
        t->ResetToBeginning();
    }
}

inline void RestartTween(engine::UITweener* t) {
    if (!t) return;
    t->Play(true);
    t->ResetToBeginning();
}

}  // namespace game
