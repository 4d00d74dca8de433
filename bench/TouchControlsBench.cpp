#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "content/templates/ControlTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/controls/ControlMoveJoystick.h"
#include "game/controls/FPSCamera.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/BalanceManager.h"

namespace {

// The touch controls' share of a battle frame on each layout: the stick dragged and read, the
// walk applied, the fire button pressed and let go.
void BM_TouchControlsFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    engine::UITouchDispatcher::Reset();
    engine::UIRoot::SetScreenSize(1280, 720);
    content::RegisterControlTemplates();
    game::BalanceManager::instance().nowUI = game::BalanceManager::CONTROL_UI(state.range(0));
    game::BalanceManager::instance().SetPlayerMoveSpeed(1.0f, 1.0f);

    engine::GameObject::Create("Camera")->AddComponent<game::FPSCamera>();
    auto* rootGo = engine::GameObject::Create("UI Root");
    rootGo->AddComponent<engine::UIRoot>()->activeHeight = 720;
    auto* hudGo = engine::GameObject::Create("InGameUIBase", rootGo->transform());
    hudGo->AddComponent<engine::UIPanel>()->depth = 1;
    auto* hud = hudGo->AddComponent<game::InGameUIBase>();
    hud->controlPanel = engine::GameObject::Create("ControlPanel", hudGo->transform());
    hud->moveTrans = engine::GameObject::Create("Body")->transform();
    hud->InstantiateControlUI();
    hud->SettingControlUI();
    for (int i = 0; i < 5; ++i) {
        clock.Advance(1.0 / 60.0);
        eng.Step();
    }
    // The stick's zone centre and the fire button, found through the dispatcher's own raycast.
    const glm::vec2 stick{210, 190}, fire{1280 - 170, 170};
    engine::UITouchDispatcher::FingerDown(1, stick);
    bench::RunCountingAllocations(state, [&](int64_t i) {
        const float k = float(i % 8) * 10.0f;
        engine::UITouchDispatcher::FingerMove(1, stick + glm::vec2(k, 40.0f + k));
        hud->UpdatePVEInput();
        engine::UITouchDispatcher::FingerDown(2, fire);
        engine::UITouchDispatcher::FingerUp(2, fire);
    });
    // Shows the stick was really held: a full push and the body carried off.
    state.counters["drag_value"] = game::ControlMoveJoystick::DragValue;
    state.counters["walked"] = glm::length(hud->moveTrans->position());
    engine::UITouchDispatcher::FingerUp(1, stick);
}
BENCHMARK(BM_TouchControlsFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("layout");

}  // namespace
