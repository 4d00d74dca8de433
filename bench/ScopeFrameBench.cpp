#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocCounter.h"
#include "bench/ScratchProfile.h"
#include "content/RegisterAll.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/platform/FontAtlas.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/WidgetPass.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRoot.h"
#include "game/battle/PVEBattleManager.h"
#include "game/flow/Stage.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/ZoomScope.h"
#include "game/persistence/UserInfo.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CrossHair.h"

namespace {

// One frame of stage 1 with the sniper rifle at 1920x1080, CPU side: the engine step, both
// cameras' draw lists and the widget pass's vertices (no GL replay). Arg 0: the plain battle
// frame; 1: with the crosshair on the HUD; 2: looking through the scope (overlay, crosshair,
// both views narrowed, the weapon view hidden). The player cannot die, so the battle goes on.
void BM_ScopeBattleFrame(benchmark::State& state) {
    const int variant = int(state.range(0));
    bench::ScratchProfile profile("scope", 1);
    {
        engine::ManualClock clock;
        engine::Engine eng(clock);
        engine::FontAtlas font;
        if (!bench::LoadDefaultFonts(font, state)) return;
        engine::GLRenderer gl;  // no context: vertex building only
        engine::WidgetPass pass(gl, font);
        content::RegisterAll();
        game::UserInfo::instance().SetEquippedWeapon("SR_A01");
        engine::Screen::width = 1920;
        engine::Screen::height = 1080;
        engine::UIRoot::SetScreenSize(1920, 1080);
        game::Stage::Setup(1);
        game::TorvaneSceneManager::LoadSceneAsync("Main");
        engine::RenderFrame frame;
        auto step = [&] {
            clock.Advance(1.0 / 60.0);
            eng.Step();
            engine::FrameBuilder::Build(frame);
            pass.BuildVertices(1920, 1080, 1920, 1080);
            engine::Overlay::Current().Clear();
        };
        game::PVEBattleManager* bm = nullptr;
        for (int i = 0; i < 60 * 20 && !(bm && bm->onPlaying); ++i) {
            step();
            bm = game::PVEBattleManager::instance();
        }
        game::CharacterWeapon* weapon = bm ? bm->characterWeapon() : nullptr;
        game::InGameUIBase* hud = bm ? game::InGameUIBase::Of(bm->inGameUIBase.Get()) : nullptr;
        if (!weapon || !hud || !bm->onPlaying) {
            state.SkipWithError("the battle did not start");
            return;
        }
        bm->godMode = true;
        if (variant >= 1) {
            hud->crossHair = engine::Resources::Load<engine::Prefab>("UI/CrossHair")
                                 ->Instantiate(hud->transform())
                                 ->GetComponent<game::CrossHair>();
            hud->zoomScope = engine::Resources::Load<engine::Prefab>("Prefabs/ZoomScope")
                                 ->Instantiate(hud->transform())
                                 ->GetComponent<game::ZoomScope>();
            hud->zoomScope->Setup(hud);
            hud->zoomScope->gameObject()->SetActive(false);
            hud->SetupSkills();
        }
        for (int i = 0; i < 90; ++i) step();  // the clock's first tick and glyphs rasterised
        if (variant == 2) hud->SetZoomScope(true);
        for (int i = 0; i < 30; ++i) step();
        bench::RunCountingAllocations(state, [&](int64_t) { step(); });
        state.counters["draws"] = double(frame.items.size());
        state.counters["zoomed"] = weapon->IsZoom() ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_ScopeBattleFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
