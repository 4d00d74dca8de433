/*
 * Shares one drawn frame in two stages. ShareScreenshot stores the request and raises processing_;
 * the next FrameDrawn lowers it, reads the pixels from the registered source, has Write encode and
 * store them, then sets the clipboard text and opens the folder. A failed read or write ends the
 * request there, so the clipboard and the folder are touched after the file is stored, not before.
 */
#include "engine/services/ScreenShare.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

// A private copy: the platform compiles its own for screenshots.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#ifndef __clang_analyzer__  // the analyzer loses stb's own size checks and reports inside it
#define STB_IMAGE_WRITE_IMPLEMENTATION
#endif
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {
std::string Home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : "";
}

// The XDG_PICTURES_DIR line of user-dirs.dirs ("$HOME/Bilder" on a German desktop), or "".
std::string UserDirsPictures() {
    std::string config;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/')
        config = c;
    else if (!Home().empty())
        config = Home() + "/.config";
    if (config.empty()) return {};
    std::ifstream in(config + "/user-dirs.dirs");
    constexpr std::string_view prefix = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The extra character in the size test keeps the opening quote from passing as the closing
        // one: a line holding just the 18-character prefix also ends in a quote.
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
        return !value.empty() && value[0] == '/' ? value : std::string();
    }
    return {};
}

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}
}  // namespace

ScreenShare::ScreenShare() { Reset(); }

ScreenShare& ScreenShare::instance() {
    static ScreenShare s;
    return s;
}

// The environment is read anew on each call. With no folder configured and no HOME, the base is
// ./Pictures under the working directory.
std::string ScreenShare::PicturesFolder() {
    std::string base;
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p == '/')
        base = p;
    else if (std::string fromFile = UserDirsPictures(); !fromFile.empty())
        base = fromFile;
    else
        base = (Home().empty() ? std::string(".") : Home()) + "/Pictures";
    return base + "/Torvane";
}

void ScreenShare::SetFrameSource(FrameSource* source) {
    source_ = source;
    if (!source_) processing_ = false;  // the frame it waited for will never come
}

bool ScreenShare::ShareScreenshot(std::string_view text, std::string_view alsoWriteTo) {
    if (processing_) return false;
    if (!source_) {
        log::Error("nothing to share: no frames are drawn (headless)");
        return false;
    }
    processing_ = true;
    // Copied, since the caller's views may be gone by the time a frame is drawn.
    text_ = text;
    alsoWriteTo_ = alsoWriteTo;
    return true;
}

void ScreenShare::FrameDrawn() {
    if (!processing_ || !source_) return;
    // Lowered before the work, so a failure is not retried on the next frame and openFolder may
    // ask for another share.
    processing_ = false;
    int w = 0, h = 0;
    // Write indexes the buffer unchecked, so it must hold four bytes a pixel: 8,294,400 for 1920
    // by 1080.
    if (!source_->ReadFrame(rgba_, w, h) || w <= 0 || h <= 0 || rgba_.size() < size_t(w) * size_t(h) * 4) {
        log::Error("sharing: the frame could not be read");
        return;
    }
    if (!Write(rgba_, w, h)) return;
    source_->SetClipboardText(text_);
    const std::string folder = std::filesystem::path(lastFile_).parent_path().string();
    if (openFolder && !openFolder(folder)) log::Error("sharing: could not open {}", folder);
}

// Kept as 24-bit RGB, as the share sends it; the frame's alpha means nothing on screen.
bool ScreenShare::Write(const std::vector<uint8_t>& rgba, int w, int h) {
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
        rgb[i * 3 + 0] = rgba[i * 4 + 0];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    std::string png;
    std::string error;
    const std::string path = PicturesFolder() + "/capture.png";
    if (!stbi_write_png_to_func(&AppendBytes, &png, w, h, 3, rgb.data(), w * 3)) {
        log::Error("sharing: the frame could not be encoded");
        return false;
    }
    // The PNG is encoded in memory first, so both files get the same bytes. A failure here leaves
    // lastFile_ on the previous share's path.
    if (!WriteFileAtomically(path, png, error)) {
        log::Error("sharing: {}", error);
        return false;
    }
    lastFile_ = path;
    // A failed extra copy is logged but does not fail the share.
    if (!alsoWriteTo_.empty() && !WriteFileAtomically(alsoWriteTo_, png, error)) log::Error("sharing: {}", error);
    return true;
}

// The constructor also runs this to give openFolder its default. The frame source stays
// registered.
void ScreenShare::Reset() {
    processing_ = false;
    text_.clear();
    lastFile_.clear();
    alsoWriteTo_.clear();
    openFolder = &Application::OpenFolder;
}

}  // namespace engine
