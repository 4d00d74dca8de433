#include "content/scenes/ScopeScene.h"

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIPanel.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/controls/FPSCamera.h"
#include "game/flow/Stage.h"
#include "game/flow/TorvaneSceneManager.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/ZoomScope.h"
#include "game/units/Monster.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CrossHair.h"

namespace content {

namespace {

using engine::GameObject;

engine::GameObject* Place(const char* path, engine::Transform* parent, glm::vec3 at = glm::vec3(0.0f)) {
    GameObject* go = engine::Resources::Load<engine::Prefab>(path)->Instantiate(parent);
    go->transform()->localPosition = at;
    return go;
}

// Plays the part of the player: starts the run, takes the sniper rifle, puts the combat widgets
// on the HUD and keeps the scope on the nearest monster.
class ScopeDirector : public engine::Behaviour {
public:
    void Start() override {
        engine::DontDestroyOnLoad(gameObject());
        StartRoutine(Direct());
    }

    void LateUpdate() override {
        if (!hud_ || !weapon_ || !weapon_->IsZoom()) return;
        game::FPSCamera* camera = game::FPSCamera::instance();
        game::PVEBattleManager* bm = game::PVEBattleManager::instance();
        if (!camera || !bm || !bm->monsterManager) return;
        const glm::vec3 eye = camera->transform()->position();
        // The nearest monster still some way off fills the lens without crowding it.
        float best = std::numeric_limits<float>::max();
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

    engine::Routine Direct() {
        game::Stage::Setup(1);
        game::TorvaneSceneManager::LoadSceneAsync("Main");
        co_await engine::WaitUntil([] {
            auto* bm = game::PVEBattleManager::instance();
            return bm && bm->onPlaying && bm->inGameUIBase && bm->characterWeapon() &&
                   bm->characterWeapon()->GetCurrentWeapon();
        });
        game::PVEBattleManager* bm = game::PVEBattleManager::instance();
        hud_ = bm->inGameUIBase.Get();
        weapon_ = bm->characterWeapon();
        co_await weapon_->InitWeapons("SR_A01", "Near_Fist");
        weapon_->gameObject()->BroadcastMessage("Reset");
        co_await engine::WaitForSeconds(1.0f);

        GameObject* centre = GameObject::Create("CombatWidgets", hud_->transform());
        centre->AddComponent<engine::UIAnchor>()->side = engine::UIAnchor::Side::Center;
        hud_->crossHair = Place("UI/CrossHair", centre->transform())->GetComponent<game::CrossHair>();
        hud_->zoomScope = Place("Prefabs/ZoomScope", centre->transform())->GetComponent<game::ZoomScope>();
        hud_->zoomScope->Setup(hud_);
        hud_->zoomScope->gameObject()->SetActive(false);
        GameObject* corner = GameObject::Create("SkillButtons", hud_->transform());
        corner->AddComponent<engine::UIAnchor>()->side = engine::UIAnchor::Side::BottomRight;
        corner->AddComponent<engine::UIPanel>()->depth = 3;  // over the scope, as the HUD's buttons are
        hud_->inGameKickSkill =
            Place("UI/SkillKick", corner->transform(), {-330, 90, 0})->GetComponentInChildren<game::InGameKickSkill>();
        Place("UI/SkillRocket", corner->transform(), {-200, 90, 0});
        hud_->inGameStimPackSkill = Place("UI/SkillStimPack", corner->transform(), {-90, 200, 0})
                                        ->GetComponentInChildren<game::InGameSteamPackSkill>();
        hud_->SetupSkills();
        hud_->AddStimPackCount(14);

        co_await engine::WaitUntil([this] { return weapon_ && weapon_->CanZoomForSR(); });
        hud_->SetZoomScope(true);
    }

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
