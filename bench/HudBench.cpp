#include <benchmark/benchmark.h>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRoot.h"
#include "tests/game/hud/HudScene.h"

namespace {

// The HUD's monster widgets over a battle of 15 monsters: radar markers, status bars and a
// stream of damage numbers (20 hits a frame, so the ring of ten stays full and keeps being
// reused), with the camera turning so that monsters keep entering and leaving the view. One
// frame: the engine's updates (markers, bars and numbers placed, bars ranked) and the widget
// layout into the draw list.
void BM_HudMonsterWidgets(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    engine::Random::InitState(7);
    for (const char* sprite :
         {"radar_enemy", "radar_spawn", "radar_hit", "bar_frame", "bar_hp", "bar_shield", "hit_shield"})
        engine::UIAtlas::Define("HUD").AddSprite(sprite, 32, 32);
    hud_test::HudScene scene;
    scene.Build(15);
    for (int i = 0; i < 15; ++i) {
        game::Monster* m = scene.AddMonster(hud_test::HudScene::Around(3.0f + float(i % 5) * 2.5f, float(i) * 24.0f),
                                            100, i % 3 == 0 ? 40 : 0);
        scene.Register(m);
    }
    engine::UIDrawList list;
    size_t drawn = 0;
    engine::Transform* eye = scene.camera->transform();
    auto frame = [&](int64_t i) {
        eye->SetEulerAngles({0.0f, float(i % 360), 0.0f});
        for (int h = 0; h < 20; ++h) {
            game::Monster* m = scene.monsters[size_t(h % 15)];
            scene.attackPoint->SetAttack(m->transform(), m->headNode->position(), 10 + h, glm::vec4(1.0f), h % 4 == 0);
        }
        clock.Advance(1.0 / 60.0);
        eng.Step();
        engine::UIRoot::BuildDrawList(list, 1280, 720);
        benchmark::DoNotOptimize(list);
        drawn = list.quads.size() + list.texts.size();
    };
    // Warm up: every buffer at its working size.
    for (int i = 0; i < 400; ++i) frame(i);
    bench::RunCountingAllocations(state, frame);
    state.counters["widgets_drawn"] = double(drawn);
    engine::Resources::Clear();
}
BENCHMARK(BM_HudMonsterWidgets)->Unit(benchmark::kMicrosecond);

}  // namespace
