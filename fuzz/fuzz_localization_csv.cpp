// Feeds arbitrary bytes to the localisation table reader: it must either build a table or
// report the content error, never crash or read out of bounds. Rows it accepts must read back
// the same after being written out again with every field quoted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/ContentError.h"
#include "engine/ui/CsvReader.h"
#include "engine/ui/Localization.h"

namespace {
std::string Quoted(const std::vector<engine::CsvReader::Row>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            out += '"';
            for (char c : row[i]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        }
        out += '\n';
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::CsvReader::Row> rows;
    std::string error;
    if (engine::CsvReader::Parse(text, rows, error)) {
        bool plain = true;  // a lone CR inside quotes is kept as it stands, so skip those
        for (const auto& row : rows)
            for (const auto& f : row) plain = plain && f.find('\r') == std::string::npos;
        std::vector<engine::CsvReader::Row> again;
        if (plain && (!engine::CsvReader::Parse(Quoted(rows), again, error) || again != rows)) std::abort();
    }
    try {
        engine::LocalizationTable t = engine::LocalizationTable::FromCsv(text, "fuzz");
        for (const auto& [key, texts] : t.entries())
            for (int i = 0; i < int(t.languages().size()); ++i) (void)t.Find(key, i);
        (void)t.MissingTexts();
    } catch (const engine::ContentError&) {
    }
    return 0;
}
