#pragma once
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/battle/SlowMotion.h"
#include "game/battle/SlowMotionAnimation.h"

namespace battle_test {

// The battle scene's slow-motion object with a default clip and clips 1 (explosion) and 2 (death).
inline game::SlowMotion* MakeSlowMotion(bool pauseAvailable = true) {
    engine::BuildScope build;
    auto* go = engine::GameObject::Create("_SlowMotion");
    auto* ani = go->AddComponent<game::SlowMotionAnimation>();
    ani->clips = {
        {"SlowDefault", {{0.0f, 0.5f}, {1.0f, 1.0f}}},
        {"SlowExplosion", {{0.0f, 0.2f}, {0.5f, 0.2f}, {1.0f, 1.0f}}},
        {"SlowDeath", {{0.0f, 0.1f}, {2.0f, 1.0f}}},
    };
    ani->clip = "SlowDefault";
    auto* sm = go->AddComponent<game::SlowMotion>();
    sm->isPauseAvailable = pauseAvailable;
    sm->SetEnabled(false);
    return sm;
}

inline std::string_view PlayingClip(game::SlowMotion* sm) {
    return sm->ani ? sm->ani->playingName() : std::string_view();
}

}  // namespace battle_test
