#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// A parsed SVG document (librsvg) that rasterises into RGBA memory.
class SvgImage {
public:
    // Throws ContentError naming `path` when the file is missing, is not SVG, or has no size of
    // its own in pixels (width and height on its root element).
    static SvgImage Load(const std::string& path);
    // The same for a document in memory; `name` names it in errors.
    static SvgImage Parse(const std::string& name, const void* data, size_t size);

    SvgImage(SvgImage&&) noexcept;
    SvgImage& operator=(SvgImage&&) noexcept;
    ~SvgImage();

    int width() const { return width_; }  // the document's own size, whole pixels
    int height() const { return height_; }

    // Draws the document scaled to w×h into straight-alpha RGBA: `rowBytes` apart, rows from
    // the bottom up (the layout of our textures). Transparent where the document draws nothing.
    void Rasterise(int w, int h, uint8_t* dst, size_t rowBytes) const;

private:
    struct Handle;
    SvgImage() = default;
    std::unique_ptr<Handle> handle_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
