#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// The screen-space layer drawn after every camera: coloured or textured quads and runs of text,
// in screen pixels from the bottom-left, drawn in the order they were added. Filled each frame
// (by the widget toolkit's draw list, or directly), drawn and cleared by the renderer.
class Overlay {
public:
    struct Quad {
        glm::vec4 rect;            // x, y, width, height
        glm::vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1
        glm::vec4 color{1.0f};
        const Texture* texture = nullptr;  // null: plain colour
    };
    struct Text {
        glm::vec2 position;       // left end of the baseline
        float pixelSize = 24.0f;  // em height
        glm::vec4 color{1.0f};
        uint32_t first = 0, length = 0;  // bytes of UTF-8 in the shared text buffer
    };
    struct Item {
        bool isText;
        uint32_t index;
    };

    static Overlay& Current();

    void AddQuad(const Quad& q);
    void AddRect(const glm::vec4& rect, const glm::vec4& color) { AddQuad({rect, {0, 0, 1, 1}, color, nullptr}); }
    void AddText(std::string_view utf8, const glm::vec2& baseline, float pixelSize, const glm::vec4& color);
    void Clear();

    const std::vector<Item>& items() const { return items_; }
    const Quad& quad(uint32_t i) const { return quads_[i]; }
    const Text& text(uint32_t i) const { return texts_[i]; }
    std::string_view TextOf(const Text& t) const { return std::string_view(chars_).substr(t.first, t.length); }

private:
    std::vector<Item> items_;
    std::vector<Quad> quads_;
    std::vector<Text> texts_;
    std::string chars_;
};

}  // namespace engine
