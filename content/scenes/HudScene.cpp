#include "content/scenes/HudScene.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/controls/ControlUI.h"
#include "game/controls/FPSCamera.h"
#include "game/flow/GameInitializer.h"
#include "game/flow/Stage.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/BalanceManager.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"

namespace content {

namespace {

// A late stage: many monsters at once, shielded and plain, coming from every side.
constexpr int kStage = 66;
constexpr int kThumb = 5;

class HudDirector : public engine::Behaviour {
public:
    // The touch layout shown; none keeps the one the profile has.
    int layout = -1;

    void Start() override {
        engine::DontDestroyOnLoad(gameObject());
        StartRoutine(Direct());
    }

    // After the camera's own update: the view stays on the nearest monster.
    void LateUpdate() override {
        if (!firing_) return;
        game::FPSCamera* camera = game::FPSCamera::instance();
        game::PVEBattleManager* bm = game::PVEBattleManager::instance();
        if (!camera || !bm || !bm->monsterManager) return;
        const glm::vec3 eye = camera->transform()->position();
        float best = std::numeric_limits<float>::max();
        glm::vec3 target{0.0f};
        for (game::Monster* m : bm->monsterManager->monsterObjectListInStage) {
            if (!m || m->isDead() || !m->bodyNode) continue;
            const float d = glm::distance(eye, m->bodyNode->position());
            if (d < best) {
                best = d;
                target = m->bodyNode->position();
            }
        }
        if (best < std::numeric_limits<float>::max()) camera->LookAt(target);
        // The trigger is taken only once the weapon is ready: keep pressing it.
        game::CharacterWeapon* weapon = game::GameInitializer::_characterWeapon.Get();
        if (weapon && !weapon->isFire) weapon->SetFireBegin();
        // Never out of rounds for long: an empty magazine is reloaded from a reserve kept full.
        if (game::CharacterWeaponData* current = weapon ? weapon->GetCurrentWeapon() : nullptr) {
            current->auxiliary = std::max(current->auxiliary, 90);
            if (current->bullet == 0) weapon->SetReload();
        }
    }

private:
    engine::Routine Direct() {
        game::Stage::Setup(kStage);
        if (layout >= 0) game::BalanceManager::instance().nowUI = game::BalanceManager::CONTROL_UI(layout);
        game::TorvaneSceneManager::LoadSceneAsync("Main");
        co_await engine::WaitUntil([] {
            auto* bm = game::PVEBattleManager::instance();
            return bm && bm->onPlaying && bm->monsterManager && !bm->monsterManager->monsterObjectListInStage.empty();
        });
        // Long enough for a picture: the stand-in does not go down.
        if (game::Player* player = game::GameInitializer::localPlayer.Get()) player->SetupHealth(100000, true);
        // A stim pack half charged, its gauge showing.
        if (game::InGameUIBase* hud = game::InGameUIBase::Of(game::PVEBattleManager::instance()->inGameUIBase.Get()))
            hud->AddStimPackCount(14);
        co_await engine::WaitForSeconds(2.0f);
        firing_ = true;
        // The third layout's fire button follows the thumb: one lands on the look area a little
        // nearer the corner than the button's rest, clear of the other buttons, and it moves under it.
        game::InGameUIBase* hud = game::InGameUIBase::Of(game::PVEBattleManager::instance()->inGameUIBase.Get());
        engine::Transform* fire =
            hud && hud->nowControlUI ? hud->nowControlUI->transform()->Find("DirectionZone/Fire") : nullptr;
        if (layout == int(game::BalanceManager::CONTROL_UI::UI3) && fire) {
            const engine::UIRect rest = fire->gameObject()->GetComponent<engine::UIWidget>()->ScreenRect();
            const float unit = rest.width / 170.0f;
            engine::UITouchDispatcher::FingerDown(kThumb, {rest.x + rest.width * 0.5f + 40.0f * unit,
                                                           rest.y + rest.height * 0.5f - 50.0f * unit});
        }
    }

    bool firing_ = false;
};

}  // namespace

void RegisterHudScene() {
    engine::SceneManager::Register("Hud", [] {
        engine::BuildScope build;
        engine::GameObject::Create("HudDirector")->AddComponent<HudDirector>();
    });
    // The same on each touch layout.
    for (int layout = 0; layout < 3; ++layout) {
        engine::SceneManager::Register("HudUI" + std::to_string(layout + 1), [layout] {
            engine::BuildScope build;
            engine::GameObject::Create("HudDirector")->AddComponent<HudDirector>()->layout = layout;
        });
    }
}

}  // namespace content
