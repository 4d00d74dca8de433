#include <benchmark/benchmark.h>

#include <string>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include "bench/AllocCounter.h"
#include "bench/ScratchProfile.h"
#include "content/RegisterAll.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/ContentPaths.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/FontAtlas.h"
#include "engine/platform/GLRenderer.h"
#include "engine/platform/WidgetPass.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Overlay.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Screen.h"

namespace {

// CPU side of one frame of the demo arena at 1280x720: the engine step (behaviours, particles,
// the rig) and gathering the draw lists of both cameras. The GL replay is not included.
void BM_DemoFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    content::RegisterAll();
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::SceneManager::LoadSceneAsync("Demo");
    engine::RenderFrame frame;
    for (int i = 0; i < 120; ++i) {  // steady state: particle pools full, lists at capacity
        clock.Advance(1.0 / 60.0);
        eng.Step();
        engine::FrameBuilder::Build(frame);
        engine::Overlay::Current().Clear();
    }
    bench::RunCountingAllocations(state, [&](int64_t) {
        clock.Advance(1.0 / 60.0);
        eng.Step();
        engine::FrameBuilder::Build(frame);
        engine::Overlay::Current().Clear();
    });
    state.counters["draws"] = double(frame.items.size());
    state.counters["billboards"] = double(frame.billboards.size());
}
BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);

// Whole frames of the demo arena at 1280x720 on the GL driver at hand (llvmpipe on the build
// machine, in a hidden window of SDL's off-screen driver) with 0 or 4 point lights around the
// rig, as muzzle light and explosions add them: engine step, draw lists, GL replay to the end
// (glFinish) and present.
void BM_DemoFrameGL(benchmark::State& state) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    engine::ManualClock clock;
    engine::Engine eng(clock);
    content::RegisterAll();
    engine::DesktopApp app;
    engine::DesktopApp::Config cfg;
    cfg.hidden = true;
    cfg.sound = false;
    cfg.limitFrameRate = false;
    std::string error;
    if (!app.Open(cfg, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SceneManager::LoadSceneAsync("Demo");
    clock.Advance(1.0 / 60.0);
    app.Frame(eng);  // the scene is in
    const glm::vec3 spots[] = {{-3, 1, 0}, {3, 1, 0}, {-2, 0.5f, 5}, {2, 0.5f, 5}};
    for (int i = 0; i < state.range(0); ++i) {
        auto* l = engine::GameObject::Create("Blast")->AddComponent<engine::Light>();
        l->type = engine::Light::Type::Point;
        l->transform()->SetPosition(spots[i % 4]);
        l->color = {1.0f, 0.6f, 0.3f, 1.0f};
        l->intensity = 2.0f;
        l->range = 6.0f;
    }
    for (int i = 0; i < 60; ++i) {
        clock.Advance(1.0 / 60.0);
        app.Frame(eng);
    }
    bench::RunCountingAllocations(state, [&](int64_t) {
        clock.Advance(1.0 / 60.0);
        app.Frame(eng);
        glFinish();
    });
    state.counters["point_lights"] =
        double(app.lastFrame().passes.empty() ? 0 : app.lastFrame().passes[0].pointLightCount);
    app.Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
// The driver renders on threads of its own: wall time is the frame's cost.
BENCHMARK(BM_DemoFrameGL)->Arg(0)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// A pooled hit effect replayed as every shot lands: clearing and playing it with its children.
void BM_EffectReplay(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    auto* root = engine::GameObject::Create("Hit");
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    engine::GameObject::Create("Sparks", root->transform())->AddComponent<engine::ParticleSystem>();
    ps->Clear();
    ps->Play();
    bench::RunCountingAllocations(
        state,
        [&](int64_t) {
            ps->Stop();
            ps->Clear();
            ps->Play();
        },
        "heap_allocs_per_play");
}
BENCHMARK(BM_EffectReplay);

// The widget pass for 500 widgets (400 sprites, 100 labels in one panel): the toolkit's draw
// list and its conversion into the renderer's vertices, as every frame does before one upload.
void BM_WidgetPass500(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    engine::FontAtlas font;
    if (!bench::LoadDefaultFonts(font, state)) return;
    engine::GLRenderer gl;  // no context: vertex building only
    engine::WidgetPass pass(gl, font);
    engine::UIAtlas::Define("Bench").AddSprite("Box", 32, 32);
    engine::UIRoot::SetScreenSize(1280, 720);
    auto* rootGo = engine::GameObject::Create("UI Root");
    rootGo->AddComponent<engine::UIRoot>()->activeHeight = 720;
    rootGo->AddComponent<engine::UIPanel>();
    for (int i = 0; i < 500; ++i) {
        auto* go = engine::GameObject::Create("W", rootGo->transform());
        // NOLINTNEXTLINE(bugprone-integer-division): the row
        go->transform()->localPosition = {float(i % 20) * 60 - 600, float(i / 20) * 26 - 340, 0};
        engine::UIWidget* w;
        if (i % 5 == 4) {
            auto* l = go->AddComponent<engine::UILabel>();
            l->fontSize = 18;
            l->SetText(fmt::format("[FFD080]{}[-] \xD0\xA1\xD1\x82", i));
            w = l;
        } else {
            auto* s = go->AddComponent<engine::UISprite>();
            s->atlas = "Bench";
            s->spriteName = "Box";
            w = s;
        }
        w->width = 56;
        w->height = 22;
    }
    clock.Advance(1.0 / 60.0);
    eng.Step();
    pass.BuildVertices(1280, 720, 1280, 720);  // glyphs rasterised once
    bench::RunCountingAllocations(state, [&](int64_t) { pass.BuildVertices(1280, 720, 1280, 720); });
    engine::UIAtlas::ClearAll();
}
BENCHMARK(BM_WidgetPass500)->Unit(benchmark::kMicrosecond);

}  // namespace
