#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The preference store's file format: a header line, the entry count, one line per entry
// (kind, length-prefixed key, value; texts length-prefixed so any byte is safe) and a checksum
// line over everything before it.
struct PrefsFile {
    using Value = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    static constexpr std::string_view kHeader = "TORVANE-PREFS 1\n";

    static std::string Serialize(const Entries& entries);
    // False when the text is not a whole, unaltered store; `out` then holds no meaning.
    static bool Parse(std::string_view data, Entries& out);
    // The closing line for a body: "checksum " and 16 hex digits of its FNV-1a hash.
    static std::string ChecksumLine(std::string_view body);
};

}  // namespace engine
