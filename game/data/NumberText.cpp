/*
 * Turns table text into numbers and lists. Both parsers trim blanks, drop a leading plus and then
 * demand that from_chars uses up all the remaining text. They write `out` only on success, so a
 * caller's earlier value survives a failure.
 */
#include "game/data/NumberText.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes "-" but not "+"; a "+" must still be followed by a digit or ".".
std::string_view DropPlus(std::string_view s) {
    // "+5" becomes "5", but "+-5" keeps its plus, which from_chars then refuses.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}
}  // namespace

bool ParseInt32(std::string_view text, int32_t& out) {
    std::string_view s = DropPlus(Trim(text));
    if (s.empty()) return false;
    int32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The error code catches "2147483648", one above the int32_t maximum; the end check catches
    // "12a".
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = v;
    return true;
}

bool ParseFloat(std::string_view text, float& out) {
    std::string_view s = DropPlus(Trim(text));
    if (s.empty()) return false;
    // Only plain decimals: no hexadecimal, no words like "inf" or "nan".
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+')) return false;
    float v = 0.0f;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // "1e99" passes the character filter but is out of range for a float, so it fails here.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::vector<std::string_view> SplitList(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // Text without a separator gives one item, even when empty, and "1," ends with an
            // empty item. The items are views, so the text must outlive them.
            items.push_back(text.substr(start));
            return items;
        }
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace game
