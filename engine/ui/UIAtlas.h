#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One sprite of an atlas: its size in pixels, nine-slice borders in pixels, the vector file its
// pixels come from and, once the renderer has packed the atlas texture, its texture coordinates
// (u0, v0 at the sprite's bottom-left).
struct UISpriteData {
    std::string name;
    int width = 0, height = 0;
    int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    std::string source;  // an SVG or PNG file; empty: a generated plain rounded panel
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;

    void SetBorder(int all) { borderLeft = borderRight = borderTop = borderBottom = all; }
};

// A named set of sprites. Content declares atlases and sprites (sizes and art files); the
// renderer rasterises and packs them into one texture per atlas. Widgets only need the sizes.
class UIAtlas {
public:
    explicit UIAtlas(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    UISpriteData& AddSprite(std::string name, int width, int height);
    const UISpriteData* GetSprite(std::string_view name) const;
    UISpriteData* GetSprite(std::string_view name);
    const std::map<std::string, UISpriteData, std::less<>>& sprites() const { return sprites_; }

    unsigned textureId = 0;  // renderer's handle; 0 while not uploaded
    int textureWidth = 0, textureHeight = 0;

    // The registry of atlases by name.
    static UIAtlas& Define(std::string_view name);  // finds or creates
    static UIAtlas* Find(std::string_view name);
    static const std::map<std::string, std::unique_ptr<UIAtlas>, std::less<>>& All();
    static void ClearAll();

private:
    std::string name_;
    std::map<std::string, UISpriteData, std::less<>> sprites_;
};

}  // namespace engine
