// Feeds arbitrary bytes to the localisation table reader: it must either build a table or
// report the content error, never crash or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/io/ContentError.h"
#include "engine/ui/CsvReader.h"
#include "engine/ui/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::CsvReader::Row> rows;
    std::string error;
    engine::CsvReader::Parse(text, rows, error);
    try {
        engine::LocalizationTable t = engine::LocalizationTable::FromCsv(text, "fuzz");
        for (const auto& [key, texts] : t.entries())
            for (int i = 0; i < int(t.languages().size()); ++i) (void)t.Find(key, i);
        (void)t.MissingTexts();
    } catch (const engine::ContentError&) {
    }
    return 0;
}
