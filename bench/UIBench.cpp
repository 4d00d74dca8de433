/*
 * Times two parts of the UI, each on its own engine and a clock moved by hand. The first benchmark
 * builds a widget tree, then repeatedly lays it out into one draw list and feeds it touches. The
 * second only formats texts and sets them on three labels. Both run ten rounds before counting
 * starts, so first-use work stays out of the figures. The dispatcher and the atlases are reached
 * through static calls, so the first benchmark resets one before use and clears the other at the
 * end.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocCounter.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UITouchDispatcher.h"

namespace {

// A HUD-sized screen: 5 panels of 100 widgets (sprites, labels, buttons), nested two deep.
// Each frame lays everything out into the draw list and routes one full touch (down, three
// drags, up) plus a second finger's drag.
void BM_UILayoutAndRouting(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    engine::UITouchDispatcher::Reset();
    engine::UIAtlas::Define("Bench").AddSprite("s", 32, 32);
    auto* rootGo = engine::GameObject::Create("UI Root");
    rootGo->AddComponent<engine::UIRoot>();
    int presses = 0;
    for (int p = 0; p < 5; ++p) {
        auto* panelGo = engine::GameObject::Create("Panel", rootGo->transform());
        panelGo->AddComponent<engine::UIPanel>()->depth = p;
        for (int g = 0; g < 10; ++g) {
            auto* group = engine::GameObject::Create("Group", panelGo->transform());
            // Groups stand 120 apart from x -600 to 480 and panels 130 apart from y -300 to 220,
            // so the 110 by 120 backgrounds leave a gap of 10 both ways.
            group->transform()->localPosition = {float(g * 120 - 600), float(p * 130 - 300), 0};
            auto* bg = group->AddComponent<engine::UISprite>();
            bg->atlas = "Bench";
            bg->spriteName = "s";
            bg->width = 110;
            bg->height = 120;
            // Of the nine children, 0, 3 and 6 are labels, the rest sprites, and 1, 4 and 7 also
            // buttons. With the background that makes ten widgets a group.
            for (int i = 0; i < 9; ++i) {
                auto* go = engine::GameObject::Create("W", group->transform());
                go->transform()->localPosition = {0, float(i * 12 - 50), 0};
                if (i % 3 == 0) {
                    auto* l = go->AddComponent<engine::UILabel>();
                    l->SetText("[7DC8D0]123[-] x");
                    l->depth = i;
                } else {
                    auto* s = go->AddComponent<engine::UISprite>();
                    s->atlas = "Bench";
                    s->spriteName = "s";
                    s->width = 100;
                    s->height = 10;
                    s->depth = i;
                    if (i % 3 == 1) go->AddComponent<engine::UIButton>();
                    // The bool is ignored, so every call of the listener counts.
                    engine::UIEventListener::Get(go)->onPress.Add([&presses](engine::GameObject*, bool) { ++presses; });
                }
            }
        }
    }
    engine::UIDrawList list;
    for (int i = 0; i < 10; ++i) {
        clock.Advance(1.0 / 60.0);
        eng.Step();
        engine::UIRoot::BuildDrawList(list, 1280, 720);
    }
    // The engine is not stepped in here, so component updates stay out of the measurement.
    bench::RunCountingAllocations(state, [&](int64_t) {
        engine::UIRoot::BuildDrawList(list, 1280, 720);
        engine::UITouchDispatcher::FingerDown(1, {400, 300});
        engine::UITouchDispatcher::FingerDown(2, {900, 500});
        for (int k = 1; k <= 3; ++k) {
            engine::UITouchDispatcher::FingerMove(1, {400.0f + float(k) * 5, 300});
            engine::UITouchDispatcher::FingerMove(2, {900.0f - float(k) * 5, 500});
        }
        // Both fingers lift where their last move ended: 400 + 3 * 5 = 415 and 900 - 3 * 5 = 885.
        engine::UITouchDispatcher::FingerUp(1, {415, 300});
        engine::UITouchDispatcher::FingerUp(2, {885, 500});
    });
    benchmark::DoNotOptimize(presses);
    state.counters["draw_commands"] = double(list.commands.size());
    engine::UIAtlas::ClearAll();
}
BENCHMARK(BM_UILayoutAndRouting)->Unit(benchmark::kMicrosecond);

// The HUD's per-frame texts: a stim-pack countdown "0.0", the clock "00:{0:D2}" and the endless
// clock "{0:D2}:{1:D2}", each formatted and set on a label every frame.
void BM_UIFrameTexts(benchmark::State& state) {
    engine::ManualClock clock;
    engine::Engine eng(clock);
    auto* rootGo = engine::GameObject::Create("UI Root");
    rootGo->AddComponent<engine::UIRoot>();
    auto* panelGo = engine::GameObject::Create("Panel", rootGo->transform());
    panelGo->AddComponent<engine::UIPanel>();
    engine::UILabel* labels[3];
    for (auto*& l : labels)
        l = engine::GameObject::Create("Label", panelGo->transform())->AddComponent<engine::UILabel>();
    float remain = 11;
    int seconds = 0;
    auto frame = [&] {
        labels[0]->SetText(engine::TextFormat::Number(remain, "0.0"));
        labels[1]->SetText(engine::TextFormat::Format("00:{0:D2}", seconds % 60));
        labels[2]->SetText(engine::TextFormat::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60));
        // Falls from 11 to just above zero in about 690 frames and starts over, so the text is
        // never negative and its length changes on the way from 10.0 to 9.9.
        remain = remain > 0.02f ? remain - 0.016f : 11;
        // Goes up once a frame, not once a second, so the clock texts change every time: 75 gives
        // 00:15 and 01:15.
        ++seconds;
    };
    for (int i = 0; i < 10; ++i) frame();
    bench::RunCountingAllocations(state, [&](int64_t) { frame(); });
}
BENCHMARK(BM_UIFrameTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
