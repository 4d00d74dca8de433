// Feeds arbitrary bytes to the preference file parser: it must accept a store or refuse it,
// never crash or read out of bounds. Inputs whose first byte is even get the file's header and
// a correct checksum line around the rest, so the entry parser behind the checksum is reached;
// odd ones go in as they are. A store it accepts must write out and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/PrefsFile.h"

using engine::PrefsFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text;
    if (data[0] & 1) {
        text = rest;
    } else {
        text = std::string(PrefsFile::kHeader) + std::string(rest);
        text += PrefsFile::ChecksumLine(text);
    }
    PrefsFile::Entries entries;
    if (!PrefsFile::Parse(text, entries)) return 0;
    // Compared as text, so NaN values count as equal to themselves.
    const std::string written = PrefsFile::Serialize(entries);
    PrefsFile::Entries reread;
    if (!PrefsFile::Parse(written, reread) || reread.size() != entries.size()) std::abort();
    if (PrefsFile::Serialize(reread) != written) std::abort();
    return 0;
}
