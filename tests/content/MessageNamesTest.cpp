#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Every name the game and its content call by name (messages, broadcasts, invokes, animation
// events) must be registered in some component's message table. A call by name with no receiver
// anywhere is silently dropped, so a misspelt or missing handler would never show otherwise.

namespace {

namespace fs = std::filesystem;

// Where a name was first seen, for the failure message.
using Names = std::map<std::string, std::string>;

const fs::path kRoot = TORVANE_SOURCE_DIR;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool IsIdentifier(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

size_t SkipSpace(const std::string& text, size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
}

// The string literal starting at `at` (on its opening quote), or nothing.
bool LiteralAt(const std::string& text, size_t at, std::string& out) {
    if (at >= text.size() || text[at] != '"') return false;
    const size_t end = text.find('"', at + 1);
    if (end == std::string::npos) return false;
    out = text.substr(at + 1, end - at - 1);
    return true;
}

// Calls of the form `word("name"` (whole word `word`); a name that is not a literal is the
// engine passing one on, and is skipped.
void LiteralArguments(const std::string& text, std::string_view word, const std::string& where, Names& out) {
    for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + 1)) {
        if (p > 0 && IsIdentifier(text[p - 1])) continue;
        size_t at = p + word.size();
        if (at < text.size() && IsIdentifier(text[at])) continue;
        at = SkipSpace(text, at);
        if (at >= text.size() || text[at] != '(') continue;
        std::string name;
        if (LiteralAt(text, SkipSpace(text, at + 1), name) && !name.empty()) out.emplace(name, where);
    }
}

// `functionName = "name"`: an animation event built in code.
void EventNamesSet(const std::string& text, const std::string& where, Names& out) {
    constexpr std::string_view kField = "functionName";
    for (size_t p = text.find(kField); p != std::string::npos; p = text.find(kField, p + 1)) {
        size_t at = SkipSpace(text, p + kField.size());
        if (at >= text.size() || text[at] != '=' || (at + 1 < text.size() && text[at + 1] == '=')) continue;
        std::string name;
        if (LiteralAt(text, SkipSpace(text, at + 1), name)) out.emplace(name, where);
    }
}

// The content's clip helper `Call(clip, time, "name", ...)`: the first literal of the call.
void ClipCallNames(const std::string& text, const std::string& where, Names& out) {
    constexpr std::string_view kCall = "Call";
    for (size_t p = text.find(kCall); p != std::string::npos; p = text.find(kCall, p + 1)) {
        if ((p > 0 && IsIdentifier(text[p - 1])) || p + kCall.size() >= text.size() || text[p + kCall.size()] != '(')
            continue;
        const size_t close = text.find(')', p);
        const size_t quote = text.find('"', p);
        if (quote == std::string::npos || quote > close) continue;  // the helper's own definition
        std::string name;
        if (LiteralAt(text, quote, name)) out.emplace(name, where);
    }
}

// Receivers: the `{"name", &Type::Member}` entries of every `MessageTable::Of` statement.
void RegisteredNames(const std::string& text, const std::string& where, Names& out) {
    constexpr std::string_view kOf = "MessageTable::Of<";
    for (size_t p = text.find(kOf); p != std::string::npos; p = text.find(kOf, p + 1)) {
        const size_t end = text.find(';', p);
        for (size_t b = text.find("{\"", p); b != std::string::npos && b < end; b = text.find("{\"", b + 1)) {
            std::string name;
            if (!LiteralAt(text, b + 1, name)) continue;
            size_t at = SkipSpace(text, b + 1 + name.size() + 2);
            if (at < text.size() && text[at] == ',' && text[SkipSpace(text, at + 1)] == '&') out.emplace(name, where);
        }
    }
}

// The "function" of every animation event in a content JSON document.
void JsonEventNames(const nlohmann::json& j, const std::string& where, Names& out) {
    if (j.is_object()) {
        if (auto ev = j.find("events"); ev != j.end() && ev->is_array())
            for (const auto& e : *ev)
                if (e.is_object() && e.contains("function") && e["function"].is_string())
                    out.emplace(e["function"].get<std::string>(), where);
        for (const auto& [key, value] : j.items()) JsonEventNames(value, where, out);
    } else if (j.is_array()) {
        for (const auto& value : j) JsonEventNames(value, where, out);
    }
}

struct Gathered {
    Names sent, registered;
    Names invoked, codeEvents, jsonEvents;  // parts of `sent`, to see that each way is scanned
};

Gathered Gather() {
    Gathered g;
    for (const char* folder : {"engine", "game", "content", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            if (!entry.is_regular_file()) continue;
            const fs::path& file = entry.path();
            const std::string where = fs::relative(file, kRoot).generic_string();
            const std::string ext = file.extension().string();
            if (ext == ".json") {
                const nlohmann::json j = nlohmann::json::parse(Read(file), nullptr, false);
                if (!j.is_discarded()) JsonEventNames(j, where, g.jsonEvents);
                continue;
            }
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = Read(file);
            for (const char* call : {"SendMessage", "SendRequiredMessage", "BroadcastMessage", "SendMessageUpwards"})
                LiteralArguments(text, call, where, g.sent);
            for (const char* call : {"Invoke", "InvokeRepeating", "CancelInvoke", "IsInvoking"})
                LiteralArguments(text, call, where, g.invoked);
            EventNamesSet(text, where, g.codeEvents);
            if (std::string_view(folder) == "content") ClipCallNames(text, where, g.codeEvents);
            RegisteredNames(text, where, g.registered);
        }
    }
    for (const Names* part : {&g.invoked, &g.codeEvents, &g.jsonEvents}) g.sent.insert(part->begin(), part->end());
    return g;
}

// Names called by name that no component receives, on purpose: notices a monster or a weapon
// view gives its own components, for a sound or an effect a template may add, and that nothing
// shipped listens to.
const std::map<std::string, std::string> kNoReceiver = {
    {"OnAttack", "a monster's strike or throw, for its template's own effects"},
    {"OnRespawn", "a monster back from its pool, for its template's own effects"},
    {"OnReload", "a reload beginning, to the weapon view's own components"},
};

TEST(MessageNames, EveryNameCalledByNameHasAReceiver) {
    const Gathered g = Gather();
    // The scan sees each way a name is called; a scan gone blind would pass everything.
    const std::pair<const Names*, const char*> known[] = {
        {&g.sent, "StartPlay"},           {&g.invoked, "KickCoolTime"}, {&g.codeEvents, "WeaponFire"},
        {&g.codeEvents, "EndStartSplsh"}, {&g.jsonEvents, "Attack"},    {&g.registered, "Setup"}};
    for (const auto& [names, name] : known) EXPECT_TRUE(names->contains(name)) << name;

    for (const auto& [name, where] : g.sent) {
        if (g.registered.contains(name)) continue;
        EXPECT_TRUE(kNoReceiver.contains(name))
            << "\"" << name << "\" (called by name in " << where << ") is registered by no component";
    }
    // An allowance outlives its reason once someone receives the name, or nobody calls it.
    for (const auto& [name, why] : kNoReceiver) {
        EXPECT_TRUE(g.sent.contains(name)) << "\"" << name << "\" is no longer called by name";
        EXPECT_FALSE(g.registered.contains(name)) << "\"" << name << "\" has a receiver now";
    }
}

}  // namespace
