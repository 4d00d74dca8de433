#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/io/ContentError.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"

namespace fuzz {

// Runs f; broken content is the expected answer to arbitrary bytes, anything else escapes.
template <class F>
void Tolerate(F&& f) {
    try {
        f();
    } catch (const engine::ContentError&) {
    }
}

// The fuzzer's bytes as a text resource, with no content folder behind it: nothing but the
// bytes is read.
inline std::shared_ptr<engine::TextAsset> BytesAsText(const uint8_t* data, size_t size) {
    static const bool once = [] {
        engine::SetContentDirectory("");
        return true;
    }();
    (void)once;
    auto text = std::make_shared<engine::TextAsset>();
    text->text.assign(reinterpret_cast<const char*>(data), size);
    return text;
}

}  // namespace fuzz
