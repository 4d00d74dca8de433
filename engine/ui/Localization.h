#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>
#include "engine/core/Signal.h"

namespace engine {

// Texts by key in several languages, read from a comma-separated table whose first row is
// "KEY" followed by the language names and whose other rows are a key and its texts.
// The two characters "\n" in a text stand for a line break.
class LocalizationTable {
public:
    // Throws ContentError naming `source` when the text is not such a table.
    static LocalizationTable FromCsv(std::string_view csv, std::string_view source);

    const std::vector<std::string>& languages() const { return languages_; }
    int LanguageIndex(std::string_view language) const;  // -1 when absent
    // The text of `key` in language `index`; nullptr for a missing key.
    const std::string* Find(std::string_view key, int index) const;
    const std::map<std::string, std::vector<std::string>, std::less<>>& entries() const { return entries_; }

    // "key: language" for every text that is empty.
    std::vector<std::string> MissingTexts() const;

private:
    std::vector<std::string> languages_;
    std::map<std::string, std::vector<std::string>, std::less<>> entries_;
};

// The game's texts: one table, one selected language. Lookups of a missing key give the key
// itself; an empty text falls back to the first language's text.
class Localization {
public:
    // Replaces the table; keeps the selected language when the new table has it, else takes
    // the first. Throws ContentError for a malformed table.
    static void LoadCsv(std::string_view csv, std::string_view source = "Localization");
    // Loads a text resource by path. Returns false when it does not exist.
    static bool LoadResource(std::string_view path);
    static void Clear();

    static const std::string& language();
    // Selects a language of the table; refreshes every localised label. Unknown names are
    // refused (false) and the selection stays.
    static bool SetLanguage(std::string_view language);
    static const std::vector<std::string>& knownLanguages();

    static std::string Get(std::string_view key);
    static bool Exists(std::string_view key);
    static const LocalizationTable& table();

    // Fired after the table or the language changed.
    static Signal<>& onLocalize();
    // Moves on whenever the table or the language changes: a text shown at one generation is
    // still right while it stays.
    static uint64_t generation();
};

}  // namespace engine
