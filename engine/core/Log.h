#pragma once
#include <cstdio>
#include <fmt/core.h>

namespace engine::log {

// The engine reports its own problems on standard error; game logging goes through the game's Debug.
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    fmt::print(stderr, "torvane: error: {}\n", fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    fmt::print(stderr, "torvane: warning: {}\n", fmt::format(f, std::forward<A>(a)...));
}

}  // namespace engine::log
