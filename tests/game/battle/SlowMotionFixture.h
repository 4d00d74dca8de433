/*
 * Builds a slow-motion object for a test and reads back which of its clips is playing.
 */
#pragma once
#include <string_view>

#include <memory>
#include <string>
#include <vector>

#include "content/templates/SlowMotionTemplate.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/common/SlowMotion.h"

namespace battle_test {

// The battle scene's slow-motion object with a default clip and clips 1 (explosion) and 2 (death).
inline game::SlowMotion* MakeSlowMotion(bool pauseAvailable = true) {
    engine::BuildScope build;
    auto* go = engine::GameObject::Create("_SlowMotion");
    auto* ani = go->AddComponent<engine::Animation>();
    ani->playAutomatically = false;
    // Each pair is clip time, then time scale. The order of the AddClip calls matters, since tests
    // play clips by index: Play(1) is expected to start SlowExplosion.
    ani->AddClip(content::SlowMotionClip("SlowDefault", {{0.0f, 0.5f}, {1.0f, 1.0f}}));
    ani->AddClip(content::SlowMotionClip("SlowExplosion", {{0.0f, 0.2f}, {0.5f, 0.2f}, {1.0f, 1.0f}}));
    ani->AddClip(content::SlowMotionClip("SlowDeath", {{0.0f, 0.1f}, {2.0f, 1.0f}}));
    auto* sm = go->AddComponent<game::SlowMotion>();
    sm->isPauseAvailable = pauseAvailable;
    sm->SetEnabled(false);
    return sm;
}

// The view points into the clip's own name, so use it while the clip lives; it is empty when there
// is no animation or nothing plays.
inline std::string_view PlayingClip(game::SlowMotion* sm) {
    if (sm->ani)
        for (auto& c : sm->ani->clips())
            if (sm->ani->IsPlaying(c->name)) return c->name;
    return {};
}

}  // namespace battle_test
