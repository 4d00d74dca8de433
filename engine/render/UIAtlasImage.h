#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class UIAtlas;

// The pixels of one sprite atlas: every sprite rasterised from its SVG file or scaled from its
// PNG image (or drawn as a plain rounded panel when it has none) and packed into one RGBA image, rows from the bottom up.
struct UIAtlasImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    // Packs `atlas` and gives each of its sprites its texture coordinates in the result; also
    // sets the atlas's texture size. Art that cannot be read any more is drawn as a panel.
    static UIAtlasImage Build(UIAtlas& atlas);

    glm::vec4 Pixel(int x, int y) const;  // 0..1; transparent outside
};

}  // namespace engine
