#pragma once

namespace engine {

// Calls a callback that may replace or clear itself while it runs: from a copy, so that its
// own captures outlive the call. (A copy of a lambda holding a few pointers does not allocate.)
template <class F, class... A>
void CallFromCopy(const F& callback, A... args) {
    if (!callback) return;
    F running = callback;
    running(args...);
}

}  // namespace engine
