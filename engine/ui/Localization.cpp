/*
 * Turns a CSV table into texts looked up by key and language index, and keeps the game's current
 * table and language in one shared State. Loading a table or selecting a language updates the
 * table, name and index first, then moves the generation on, then fires onLocalize, so listeners
 * that call Get or generation see the new state. Get works from the stored index, which therefore
 * has to match the language name and the table's column order.
 */
#include "engine/ui/Localization.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/ui/CsvReader.h"

namespace engine {

namespace {
std::string Unescape(std::string s) {
    // The search resumes after the inserted line break. A text has no way to spell a literal
    // backslash followed by n.
    for (size_t p = s.find("\\n"); p != std::string::npos; p = s.find("\\n", p + 1)) s.replace(p, 2, "\n");
    return s;
}

struct State {
    LocalizationTable table;
    std::string language;
    // -1 while no table is loaded; Find then gives nullptr and Get returns keys.
    int index = -1;
    uint64_t generation = 1;  // moves on with every change of the table or the language
    Signal<> onLocalize;
};

State& S() {
    static State s;
    return s;
}
}  // namespace

LocalizationTable LocalizationTable::FromCsv(std::string_view csv, std::string_view source) {
    std::vector<CsvReader::Row> rows;
    std::string error;
    if (!CsvReader::Parse(csv, rows, error)) throw ContentError(std::string(source), error);
    if (rows.empty() || rows[0].empty() || rows[0][0] != "KEY")
        throw ContentError(std::string(source), "the first row must start with KEY");
    LocalizationTable t;
    for (size_t c = 1; c < rows[0].size(); ++c) {
        if (rows[0][c].empty())
            throw ContentError(std::string(source), fmt::format("column {} has no language name", c + 1));
        t.languages_.push_back(rows[0][c]);
    }
    if (t.languages_.empty()) throw ContentError(std::string(source), "no language columns");
    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty() || row[0].empty()) continue;
        // Sized by the header, so each key has one text per language: under KEY,English,German the
        // row "OK,Yes" gives {"Yes", ""}, and cells past the last language are dropped.
        std::vector<std::string> texts(t.languages_.size());
        for (size_t c = 1; c < row.size() && c <= texts.size(); ++c) texts[c - 1] = Unescape(row[c]);
        if (!t.entries_.emplace(row[0], std::move(texts)).second)
            log::Warning("{}: key \"{}\" appears twice; the first one is kept", source, row[0]);
    }
    return t;
}

int LocalizationTable::LanguageIndex(std::string_view language) const {
    for (size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i] == language) return int(i);
    return -1;
}

// The pointer leads into the table and is good until the table is replaced. A key whose text is
// empty gives a pointer to an empty string, not nullptr.
const std::string* LocalizationTable::Find(std::string_view key, int index) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || index < 0 || size_t(index) >= it->second.size()) return nullptr;
    return &it->second[size_t(index)];
}

std::vector<std::string> LocalizationTable::MissingTexts() const {
    std::vector<std::string> out;
    for (const auto& [key, texts] : entries_)
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].empty()) out.push_back(key + ": " + languages_[i]);
    return out;
}

void Localization::LoadCsv(std::string_view csv, std::string_view source) {
    State& s = S();
    // FromCsv throws before the assignment, so a malformed table leaves the old one and the
    // selection in place.
    s.table = LocalizationTable::FromCsv(csv, source);
    // The same language may sit in another column of the new table, so the index is looked up
    // again.
    s.index = s.table.LanguageIndex(s.language);
    if (s.index < 0) {
        s.index = 0;
        // Element 0 exists because FromCsv refuses a table without languages.
        s.language = s.table.languages()[0];
    }
    ++s.generation;
    s.onLocalize();
}

bool Localization::LoadResource(std::string_view path) {
    auto text = Resources::Load<TextAsset>(path);
    if (!text) return false;
    // A resource that exists but is malformed throws ContentError from here; false is kept for a
    // missing one.
    LoadCsv(text->text, path);
    return true;
}

void Localization::Clear() {
    State& s = S();
    s.table = LocalizationTable();
    s.language.clear();
    s.index = -1;
    ++s.generation;
}

const std::string& Localization::language() { return S().language; }

bool Localization::SetLanguage(std::string_view language) {
    State& s = S();
    int i = s.table.LanguageIndex(language);
    if (i < 0) return false;
    s.index = i;
    s.language.assign(language);
    ++s.generation;
    s.onLocalize();
    return true;
}

const std::vector<std::string>& Localization::knownLanguages() { return S().table.languages(); }

std::string Localization::Get(std::string_view key) {
    State& s = S();
    if (const std::string* t = s.table.Find(key, s.index)) {
        // At index 0 there is nothing to fall back to, so an empty text is returned as it is, not
        // as the key.
        if (!t->empty() || s.index == 0) return *t;
        if (const std::string* first = s.table.Find(key, 0)) return *first;
    }
    return std::string(key);
}

bool Localization::Exists(std::string_view key) { return S().table.entries().contains(key); }

const LocalizationTable& Localization::table() { return S().table; }

Signal<>& Localization::onLocalize() { return S().onLocalize; }

uint64_t Localization::generation() { return S().generation; }

}  // namespace engine
