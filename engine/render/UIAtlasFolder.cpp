#include "engine/render/UIAtlasFolder.h"

#include <filesystem>

#include "engine/render/SvgImage.h"
#include "engine/ui/UIAtlas.h"

namespace engine {

int LoadUIAtlasFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int count = 0;
    for (const auto& dir : fs::directory_iterator(folder, ec)) {
        if (!dir.is_directory()) continue;
        UIAtlas* atlas = nullptr;
        for (const auto& file : fs::directory_iterator(dir.path(), ec)) {
            if (!file.is_regular_file() || file.path().extension() != ".svg") continue;
            const std::string path = file.path().string();
            const SvgImage svg = SvgImage::Load(path);
            if (!atlas) atlas = &UIAtlas::Define(dir.path().filename().string());
            const std::string name = file.path().stem().string();
            UISpriteData* s = atlas->GetSprite(name);
            if (!s) s = &atlas->AddSprite(name, svg.width(), svg.height());
            s->width = svg.width();
            s->height = svg.height();
            s->source = path;
            ++count;
        }
    }
    return count;
}

}  // namespace engine
