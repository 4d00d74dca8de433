/*
 * Loads the sprite atlases from the "ui" content folder, then sets nine-slice borders on the
 * sprites listed in a fixed table. The order matters, because the borders are written to sprites
 * looked up in the loaded atlases.
 */
#include "content/art/UIArt.h"

#include "engine/io/ContentError.h"
#include "engine/io/ContentPaths.h"
#include "engine/render/UIAtlasFolder.h"
#include "engine/ui/UIAtlas.h"

namespace content {

namespace {

// Sprites drawn nine-sliced: corners keep their size, edges and centre stretch. Borders in
// pixels of the SVG document.
struct Slice {
    const char* atlas;
    const char* sprite;
    int border;
};
constexpr Slice kSlices[] = {
    {"Common", "popup_frame", 20}, {"Common", "button", 16},   {"Common", "tab", 24},
    {"Common", "button_flat", 10}, {"Common", "ad_frame", 20}, {"HUD", "zone_move", 24},
    {"HUD", "zone_direction", 24}, {"HUD", "bar_frame", 10},   {"HUD", "bar_fill", 10},
    {"HUD", "bar_hp", 10},         {"HUD", "bar_shield", 10},
};

}  // namespace

void RegisterUIArt() {
    const std::string& dir = engine::ContentDirectory();
    // Without a content directory the table is skipped as well; its first entry would otherwise be
    // looked up with no atlas loaded from there.
    if (dir.empty()) return;
    const std::string folder = dir + "/ui";
    engine::LoadUIAtlasFolder(folder);
    for (const Slice& s : kSlices) {
        engine::UIAtlas* atlas = engine::UIAtlas::Find(s.atlas);
        // A missing atlas and a missing sprite both end as null and raise the same error.
        engine::UISpriteData* sprite = atlas ? atlas->GetSprite(s.sprite) : nullptr;
        if (!sprite)
            throw engine::ContentError(folder + "/" + s.atlas + "/" + s.sprite + ".svg",
                                       "a nine-sliced sprite without its art file");
        sprite->SetBorder(s.border);
    }
}

}  // namespace content
