/*
 * Records pause requests and, after a change to them or to the slow-motion factor, recomputes
 * Time::timeScale through Apply.
 */
#include "engine/core/PauseStack.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

PauseToken PauseStack::Request(std::string_view owner) {
    requests_.push_back({++lastId_, std::string(owner)});
    Apply();
    return PauseToken(lastId_);
}

void PauseStack::Release(uint64_t id) {
    // An id already dropped by ReleaseAll erases nothing, so the time scale is left untouched.
    if (std::erase_if(requests_, [id](const Entry& e) { return e.id == id; })) Apply();
}

bool PauseStack::Holds(uint64_t id) {
    return std::any_of(requests_.begin(), requests_.end(), [id](const Entry& e) { return e.id == id; });
}

void PauseStack::SetSlowMotion(float factor) {
    // Kept during a pause, and applied once the last request goes.
    slowMotion_ = factor;
    Apply();
}

void PauseStack::ReleaseAll() {
    requests_.clear();
    slowMotion_ = 1.0f;
    Apply();
}

void PauseStack::Apply() { Time::timeScale = paused() ? 0.0f : slowMotion_; }

}  // namespace engine
