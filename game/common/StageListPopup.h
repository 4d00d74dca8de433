#pragma once
#include <functional>

#include "engine/core/Behaviour.h"

namespace game {

// A stage list shown over another screen (the result popup's): whoever opened it hears when it
// closes.
class StageListPopup : public engine::Behaviour {
public:
    std::function<void()> onClose;
};

}  // namespace game
