/*
 * Writes the weapon and upgrade lists as JSON arrays of objects and reads them back under strict
 * type checks. Both readers share ParseArray, which handles the document and the array and leaves
 * the fields of one element to a callback. Reading is all or nothing: a single bad element
 * discards the whole list.
 */
#include "game/persistence/LabListJson.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace game {

namespace {
using ordered = nlohmann::ordered_json;

// Writes one compact line. The replace handler matters because dump throws by default on a string
// that is not valid UTF-8; here the bad bytes become replacement characters.
std::string Dump(const ordered& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

template <class T, class Read>
std::optional<std::vector<T>> ParseArray(std::string_view text, Read read) {
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // An empty array passes and gives an empty list, which callers can tell apart from the nullopt
    // of a text that cannot be read.
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<T> out;
    out.reserve(doc.size());
    for (const auto& e : doc) {
        if (!e.is_object()) return std::nullopt;
        T item;
        if (!read(e, item)) return std::nullopt;
        out.push_back(std::move(item));
    }
    return out;
}

bool ReadString(const nlohmann::json& o, const char* name, std::string& out) {
    auto it = o.find(name);
    if (it == o.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}
}  // namespace

std::string LabListJson::ToJson(std::span<const WeaponInfo> list) {
    // The ordered type keeps keys in the order they are added; the plain json type would sort
    // them, putting Grade before Name in the other list.
    ordered arr = ordered::array();
    for (const auto& w : list) {
        ordered o = ordered::object();
        o["code"] = w.code;
        o["isHave"] = w.isHave;
        arr.push_back(std::move(o));
    }
    return Dump(arr);
}

std::string LabListJson::ToJson(std::span<const LocalDataClass::UpgradeInfo> list) {
    ordered arr = ordered::array();
    for (const auto& u : list) {
        ordered o = ordered::object();
        o["Name"] = u.Name;
        o["Grade"] = u.Grade;
        arr.push_back(std::move(o));
    }
    return Dump(arr);
}

std::optional<std::vector<WeaponInfo>> LabListJson::ParseWeaponList(std::string_view text) {
    return ParseArray<WeaponInfo>(text, [](const nlohmann::json& o, WeaponInfo& w) {
        auto have = o.find("isHave");
        // Both fields are required with their exact types, so a 1 in place of true fails; extra
        // keys are ignored.
        if (!ReadString(o, "code", w.code) || have == o.end() || !have->is_boolean()) return false;
        w.isHave = have->get<bool>();
        return true;
    });
}

std::optional<std::vector<LocalDataClass::UpgradeInfo>> LabListJson::ParseUpgradeList(std::string_view text) {
    return ParseArray<LocalDataClass::UpgradeInfo>(text, [](const nlohmann::json& o, LocalDataClass::UpgradeInfo& u) {
        auto grade = o.find("Grade");
        // A value written as 3.0 is parsed as floating point and refused, even though it is whole.
        if (!ReadString(o, "Name", u.Name) || grade == o.end() || !grade->is_number_integer()) return false;
        // Integers only, within the range of the field.
        if (grade->is_number_unsigned()) {
            auto g = grade->get<uint64_t>();
            // Checked before narrowing, since 4294967297 would otherwise turn into grade 1.
            if (g > uint64_t(std::numeric_limits<int>::max())) return false;
            u.Grade = int(g);
        } else {
            // The parser stores non-negative integers as unsigned, so parsed values reaching this
            // branch are negative.
            auto g = grade->get<int64_t>();
            if (g < std::numeric_limits<int>::min() || g > std::numeric_limits<int>::max()) return false;
            u.Grade = int(g);
        }
        return true;
    });
}

}  // namespace game
