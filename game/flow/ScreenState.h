#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

// What a player can see and the game holds, folded into one number: the active scene, the popup
// stack, the active top-level objects, the visible labels' texts, the buttons' enabled states and
// the toggles' values, the time scale, an advert on screen and the battle's state (playing, kills,
// the player's health and place). Equal fingerprints before and after an input: it changed nothing.
uint64_t StateFingerprint();
// The screen the player is on, for reports: the scene and the popups open over it.
std::string ScreenName();

// Every active component of type T in the scene and the objects kept across loads.
template <class T>
void ActiveComponents(std::vector<T*>& out) {
    out.clear();
    if (engine::Engine* e = engine::Engine::Current())
        e->ForEachRoot([&](engine::GameObject* g) {
            if (g->activeInHierarchy()) g->GetComponentsInChildren<T>(out, false);
        });
}

}  // namespace game
