#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Comma-separated text: fields split by ',', rows by line breaks (LF or CRLF); a field in
// double quotes may hold commas, line breaks and doubled quotes (""). A leading byte-order mark
// is skipped. Blank lines are dropped.
class CsvReader {
public:
    using Row = std::vector<std::string>;

    // Returns false with a message naming the line for malformed text (an unclosed quote, text
    // after a closing quote).
    static bool Parse(std::string_view text, std::vector<Row>& rows, std::string& error);
};

}  // namespace engine
