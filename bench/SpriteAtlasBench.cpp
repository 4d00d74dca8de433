#include <benchmark/benchmark.h>

#include "content/art/UIArt.h"
#include "engine/render/UIAtlasImage.h"
#include "engine/ui/UIAtlas.h"

namespace {

// Start-up with a window: every SVG under content/ui read, rasterised and packed into its
// atlas (the texture upload is left out: it needs a GL context).
void BM_BuildAllSpriteAtlases(benchmark::State& state) {
    size_t sprites = 0, texels = 0;
    for (auto _ : state) {
        engine::UIAtlas::ClearAll();
        content::RegisterUIArt();
        sprites = texels = 0;
        for (const auto& [name, atlas] : engine::UIAtlas::All()) {
            const engine::UIAtlasImage img = engine::UIAtlasImage::Build(*atlas);
            benchmark::DoNotOptimize(img.rgba.data());
            sprites += atlas->sprites().size();
            texels += img.rgba.size() / 4;
        }
    }
    state.counters["sprites"] = double(sprites);
    state.counters["texels"] = double(texels);
    engine::UIAtlas::ClearAll();
}
BENCHMARK(BM_BuildAllSpriteAtlases)->Unit(benchmark::kMillisecond)->UseRealTime();  // drawn on several threads

// Start-up without a window (tests, bots): only the sprites' sizes are read.
void BM_DeclareSpritesHeadless(benchmark::State& state) {
    for (auto _ : state) {
        engine::UIAtlas::ClearAll();
        content::RegisterUIArt();
    }
    engine::UIAtlas::ClearAll();
}
BENCHMARK(BM_DeclareSpritesHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
