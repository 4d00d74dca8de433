#pragma once
#include <functional>
#include <string>

namespace game {

// Listener types shared by the screens.
struct Utility {
    using OnEvent = std::function<void()>;
    using OnEventString = std::function<void(const std::string&)>;
};

}  // namespace game
