/*
 * Splits comma-separated text in one pass over its bytes, building a field, then a row, then the
 * list of rows. The endField and endRow lambdas are where finished pieces are handed on, and a
 * line counter serves the error messages. On failure, rows keeps those completed before the bad
 * spot.
 */
#include "engine/ui/CsvReader.h"

#include <fmt/format.h>

namespace engine {

bool CsvReader::Parse(std::string_view s, std::vector<Row>& rows, std::string& error) {
    rows.clear();
    error.clear();
    if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
    Row row;
    std::string field;
    bool rowHasContent = false;
    int line = 1;
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
    };
    auto endRow = [&] {
        endField();
        // A blank line leaves one empty field and no content, so it is dropped; a line holding
        // just "" is kept.
        if (rowHasContent) rows.push_back(std::move(row));
        row.clear();
        rowHasContent = false;
    };
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // A quote opens a quoted field just at its start; in a"b it is an ordinary character.
        if (c == '"' && field.empty()) {
            // Remembered because the error for an unclosed quote is found at the end of the text,
            // perhaps many lines on.
            int startLine = line;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                if (s[i] == '"') {
                    if (i + 1 < s.size() && s[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (s[i] == '\n') ++line;
                if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
                    ++i;  // CRLF inside a quoted field is one line break
                    continue;
                }
                field.push_back(s[i++]);
            }
            if (!closed) {
                error = fmt::format("line {}: quoted field is not closed", startLine);
                return false;
            }
            rowHasContent = true;
            if (i < s.size() && s[i] != ',' && s[i] != '\n' && s[i] != '\r') {
                error = fmt::format("line {}: text after a closing quote", line);
                return false;
            }
            // Now at a separator or the end; the next turn ends the field.
            continue;
        }
        if (c == ',') {
            rowHasContent = true;
            endField();
            ++i;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++i;
            ++line;
            endRow();
        } else {
            rowHasContent = true;
            field.push_back(c);
            ++i;
        }
    }
    // Ends a last line that has no line break; after a final break this adds nothing.
    endRow();
    return true;
}

}  // namespace engine
