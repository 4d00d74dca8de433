/*
 * Walks the sub-folders of a folder and records the size and path of each art file in the matching
 * atlas. UIAtlasImage::Build later opens the recorded source to draw the pixels.
 */
#include "engine/render/UIAtlasFolder.h"

#include <filesystem>
#include <set>
#include <string>

#include <stb_image.h>

#include "engine/io/ContentError.h"
#include "engine/render/SvgImage.h"
#include "engine/ui/UIAtlas.h"

namespace engine {

int LoadUIAtlasFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int count = 0;
    // With an error code, a folder that cannot be opened gives an empty walk and not an exception.
    for (const auto& dir : fs::directory_iterator(folder, ec)) {
        if (!dir.is_directory(ec)) continue;
        UIAtlas* atlas = nullptr;
        std::set<std::string> drawn;  // sprites given art by this folder
        for (const auto& file : fs::directory_iterator(dir.path(), ec)) {
            const fs::path ext = file.path().extension();
            // The extension must match in lower case; other files are skipped silently.
            if (!file.is_regular_file(ec) || (ext != ".svg" && ext != ".png")) continue;
            const std::string path = file.path().string();
            int w = 0, h = 0;
            if (ext == ".svg") {
                const SvgImage svg = SvgImage::Load(path);
                w = svg.width();
                h = svg.height();
            } else if (!stbi_info(path.c_str(), &w, &h, nullptr)) {
                throw ContentError(path, std::string("not a readable PNG image: ") + stbi_failure_reason());
            }
            const std::string name = file.path().stem().string();
            // The set starts empty for each sub-folder, so icon.svg and icon.png clash within one
            // atlas, while two atlases may both have an icon.
            if (!drawn.insert(name).second)
                throw ContentError(path, "another art file of atlas \"" + dir.path().filename().string() +
                                             "\" already draws the sprite \"" + name + "\"");
            // Waits for the first art file, so a sub-folder without art defines no atlas.
            if (!atlas) atlas = &UIAtlas::Define(dir.path().filename().string());
            UISpriteData* s = atlas->GetSprite(name);
            // A sprite the atlas already has is kept, and just its size and source are replaced
            // below.
            if (!s) s = &atlas->AddSprite(name, w, h);
            s->width = w;
            s->height = h;
            s->source = path;
            ++count;
        }
    }
    return count;
}

}  // namespace engine
