/*
 * Stages a scoped view in a real battle. A director object survives the scene load and runs one
 * routine that starts stage 1, swaps the weapons, charges the stim pack and opens the scope. From
 * then on LateUpdate turns the camera to a monster each frame while the weapon is zoomed.
 */
#include "content/scenes/ScopeScene.h"

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/controls/FPSCamera.h"
#include "game/flow/Stage.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/ZoomScope.h"
#include "game/units/Monster.h"
#include "game/weapons/CharacterWeapon.h"

namespace content {

namespace {

using engine::GameObject;

// Plays the part of the player: starts the run, takes the sniper rifle, charges the stim pack
// and keeps the scope on the nearest monster.
class ScopeDirector : public engine::Behaviour {
public:
    void Start() override {
        engine::DontDestroyOnLoad(gameObject());
        StartRoutine(Direct());
    }

    // Aiming comes after the frame's ordinary updates, so it works with the positions they leave
    // behind.
    void LateUpdate() override {
        if (!hud_ || !weapon_ || !weapon_->IsZoom()) return;
        game::FPSCamera* camera = game::FPSCamera::instance();
        game::PVEBattleManager* bm = game::PVEBattleManager::instance();
        if (!camera || !bm || !bm->monsterManager) return;
        const glm::vec3 eye = camera->transform()->position();
        // The nearest monster still some way off fills the lens without crowding it.
        float best = std::numeric_limits<float>::max();
        // Picks the closest head beyond kMinDistance: with heads at 6, 14 and 30 units, the one at
        // 14 wins. If none qualifies, best keeps its starting value and the camera is left alone.
        for (game::Monster* m : bm->monsterManager->monsterObjectListInStage) {
            if (!m || m->isDead() || !m->headNode) continue;
            const float d = glm::distance(eye, m->headNode->position());
            if (d > kMinDistance && d < best) {
                best = d;
                target_ = m->headNode->position();
            }
        }
        if (best < std::numeric_limits<float>::max()) camera->LookAt(target_);
    }

private:
    static constexpr float kMinDistance = 10.0f;

    // Each wait guards the step after it: the battle objects exist only once "Main" is running,
    // and the scope is opened only when the weapon says it can zoom.
    engine::Routine Direct() {
        game::Stage::Setup(1);
        game::TorvaneSceneManager::LoadSceneAsync("Main");
        co_await engine::WaitUntil([] {
            auto* bm = game::PVEBattleManager::instance();
            return bm && bm->onPlaying && bm->inGameUIBase && bm->characterWeapon() &&
                   bm->characterWeapon()->GetCurrentWeapon();
        });
        // Fetched again because the pointer inside the wait condition is local to it; the
        // condition has just shown that the fields used below are set.
        game::PVEBattleManager* bm = game::PVEBattleManager::instance();
        hud_ = game::InGameUIBase::Of(bm->inGameUIBase.Get());
        weapon_ = bm->characterWeapon();
        co_await weapon_->InitWeapons("SR_A01", "Near_Fist");
        weapon_->gameObject()->BroadcastMessage("Reset");
        co_await engine::WaitForSeconds(1.0f);

        // The stage began with a rifle: setting the layout up again makes the sniper's scope.
        hud_->SettingControlUI();
        hud_->AddStimPackCount(14);

        co_await engine::WaitUntil([this] { return weapon_ && weapon_->CanZoomForSR(); });
        hud_->SetZoomScope(true);
    }

    // Null until Direct has found the running battle, which keeps LateUpdate idle before that.
    game::InGameUIBase* hud_ = nullptr;
    game::CharacterWeapon* weapon_ = nullptr;
    glm::vec3 target_{0.0f};
};

}  // namespace

void RegisterScopeScene() {
    engine::SceneManager::Register("Scope", [] {
        engine::BuildScope build;
        GameObject::Create("ScopeDirector")->AddComponent<ScopeDirector>();
    });
}

}  // namespace content
