/*
 * Holds the process-wide RunState, built on the first call to Current().
 */
#include "game/common/RunState.h"

namespace game {

RunState& RunState::Current() {
    static RunState state;
    return state;
}

}  // namespace game
