/*
 * Reads SVG documents with librsvg and draws them through a temporary cairo surface into the
 * caller's buffer. Load reads the whole file and passes the bytes to Parse, which keeps the
 * document and its rounded size. Rasterise can then be called repeatedly at different sizes, since
 * it draws from the document each time and not from stored pixels.
 */
#include "engine/render/SvgImage.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include <librsvg/rsvg.h>

#include "engine/io/ContentError.h"

namespace engine {

// Owns one reference to the librsvg object and gives it back on destruction.
struct SvgImage::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

// These are defaulted here and not in the header because unique_ptr needs the full Handle type to
// destroy it.
SvgImage::SvgImage(SvgImage&&) noexcept = default;
SvgImage& SvgImage::operator=(SvgImage&&) noexcept = default;
SvgImage::~SvgImage() = default;

SvgImage SvgImage::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "cannot read the file");
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(path, bytes.data(), bytes.size());
}

SvgImage SvgImage::Parse(const std::string& name, const void* data, size_t size) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(static_cast<const guint8*>(data), gsize(size), &err);
    if (!h) {
        std::string why = err ? err->message : "unknown error";
        if (err) g_error_free(err);
        throw ContentError(name, "not a readable SVG document: " + why);
    }
    SvgImage img;
    // Ownership moves into img before the size check, so the throw below still releases the
    // document.
    img.handle_ = std::make_unique<Handle>();
    img.handle_->rsvg = h;
    double w = 0, hh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh) || w < 1 || hh < 1)
        throw ContentError(name, "the SVG root needs a width and a height in pixels");
    // The check above guarantees at least 1 pixel after rounding; a width of 24.5 becomes 25.
    img.width_ = int(std::lround(w));
    img.height_ = int(std::lround(hh));
    return img;
}

void SvgImage::Rasterise(int w, int h, uint8_t* dst, size_t rowBytes) const {
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(w), double(h)};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(handle_->rsvg, cr, &viewport, &err) && err) g_error_free(err);
    cairo_destroy(cr);
    // Cairo must finish pending drawing before its memory is read directly.
    cairo_surface_flush(surface);
    // Cairo keeps premultiplied native-endian ARGB words, rows from the top.
    const uint8_t* src = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(src + size_t(y) * size_t(stride));
        // Turns the image over: with h = 4, cairo's row 0 lands in output row 3.
        uint8_t* out = dst + size_t(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x, out += 4) {
            const uint32_t p = in[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a != 0 && a != 255) {  // most texels are clear or solid: no division for them
                // Undoes the premultiplied alpha, with a / 2 added to round to nearest: r = 64 at
                // a = 128 gives (16320 + 64) / 128 = 128. A premultiplied colour is no larger than
                // its alpha, so the result stays within 255.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            out[0] = uint8_t(r);
            out[1] = uint8_t(g);
            out[2] = uint8_t(b);
            out[3] = uint8_t(a);
        }
    }
    cairo_surface_destroy(surface);
}

}  // namespace engine
