#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// Pulls an object template out of the resources at start-up and puts it under its own object,
// then removes itself.
class LoadPrefab : public engine::Behaviour {
public:
    std::string path;
    engine::GameObject* go = nullptr;

    LoadPrefab() { wantsUpdate_ = false; }

    void Awake() override { Preload(); }
    void Preload();
};

}  // namespace game
