/*
 * Collects quads and text in separate arrays, with one item list recording the order in which both
 * kinds were added. Each item holds an index into the array of its kind.
 */
#include "engine/render/Overlay.h"

namespace engine {

Overlay& Overlay::Current() {
    static Overlay o;
    return o;
}

void Overlay::AddQuad(const Quad& q) {
    items_.push_back({false, uint32_t(quads_.size())});
    quads_.push_back(q);
}

void Overlay::AddText(std::string_view utf8, const glm::vec2& baseline, float pixelSize, const glm::vec4& color) {
    Text t;
    t.position = baseline;
    t.pixelSize = pixelSize;
    t.color = color;
    // An offset stays valid when appending moves the buffer; it must be read before the append.
    t.first = uint32_t(chars_.size());
    t.length = uint32_t(utf8.size());
    chars_.append(utf8);
    items_.push_back({true, uint32_t(texts_.size())});
    texts_.push_back(t);
}

void Overlay::Clear() {
    items_.clear();
    quads_.clear();
    texts_.clear();
    chars_.clear();
}

}  // namespace engine
