#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Marks the camera that draws the weapon view, so that the sniper scope can hide it.
class CameraFirstPerson : public engine::Behaviour {
public:
    static CameraFirstPerson* instance() { return instance_; }

    CameraFirstPerson() { wantsUpdate_ = false; }
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline CameraFirstPerson* instance_ = nullptr;
};

}  // namespace game
