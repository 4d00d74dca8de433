#include "engine/io/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <variant>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

using Value = std::variant<int, float, std::string>;
struct Store {
    bool loaded = false;
    bool readOnly = false;
    bool damaged = false;  // the last load found the file damaged
    std::map<std::string, Value, std::less<>> entries;
};
Store& S() {
    static Store s;
    return s;
}

constexpr std::string_view kHeader = "TORVANE-PREFS 1\n";

uint64_t Fnv1a(std::string_view data) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : data) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Each entry: kind, key length and key, value; strings are length-prefixed so any byte is safe.
std::string Serialize(const Store& s) {
    std::string out(kHeader);
    out += std::to_string(s.entries.size()) + "\n";
    for (auto& [k, v] : s.entries) {
        std::string value;
        char kind;
        if (auto* i = std::get_if<int>(&v)) {
            kind = 'i';
            value = std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&v)) {
            kind = 'f';
            char buf[64];
            std::snprintf(buf, sizeof buf, "%a", double(*f));
            value = buf;
        } else {
            kind = 's';
            auto& str = std::get<std::string>(v);
            value = std::to_string(str.size()) + ":" + str;
        }
        out += kind;
        out += ' ' + std::to_string(k.size()) + ":" + k + " " + value + "\n";
    }
    char sum[40];
    std::snprintf(sum, sizeof sum, "checksum %016llx\n", static_cast<unsigned long long>(Fnv1a(out)));
    return out + sum;
}

struct Reader {
    std::string_view d;
    size_t p = 0;
    bool Expect(char c) {
        if (p < d.size() && d[p] == c) {
            ++p;
            return true;
        }
        return false;
    }
    template <class T>
    bool Number(T& out) {
        auto [e, ec] = std::from_chars(d.data() + p, d.data() + d.size(), out);
        if (ec != std::errc()) return false;
        p = size_t(e - d.data());
        return true;
    }
    bool Sized(std::string& out) {
        size_t n = 0;
        if (!Number(n) || !Expect(':') || n > d.size() - p) return false;
        out.assign(d.substr(p, n));
        p += n;
        return true;
    }
    bool Token(std::string& out) {
        size_t e = d.find_first_of(" \n", p);
        if (e == std::string_view::npos) return false;
        out.assign(d.substr(p, e - p));
        p = e;
        return true;
    }
};

bool Parse(std::string_view data, std::map<std::string, Value, std::less<>>& out) {
    size_t sumAt = data.rfind("checksum ");
    if (data.substr(0, kHeader.size()) != kHeader || sumAt == std::string_view::npos) return false;
    std::string_view body = data.substr(0, sumAt);
    std::string_view tail = data.substr(sumAt + 9);
    if (tail.size() != 17 || tail[16] != '\n') return false;
    uint64_t sum = 0;
    auto [e, ec] = std::from_chars(tail.data(), tail.data() + 16, sum, 16);
    if (ec != std::errc() || e != tail.data() + 16 || sum != Fnv1a(body)) return false;

    Reader r{body, kHeader.size()};
    size_t count = 0;
    if (!r.Number(count) || !r.Expect('\n')) return false;
    for (size_t i = 0; i < count; ++i) {
        if (r.p >= body.size()) return false;
        char kind = body[r.p++];
        std::string key;
        if (!r.Expect(' ') || !r.Sized(key) || !r.Expect(' ')) return false;
        if (kind == 'i') {
            int v = 0;
            if (!r.Number(v)) return false;
            out[key] = v;
        } else if (kind == 'f') {
            std::string tok;
            if (!r.Token(tok)) return false;
            char* end = nullptr;
            float v = std::strtof(tok.c_str(), &end);
            if (end != tok.c_str() + tok.size()) return false;
            out[key] = v;
        } else if (kind == 's') {
            std::string v;
            if (!r.Sized(v)) return false;
            out[key] = std::move(v);
        } else {
            return false;
        }
        if (!r.Expect('\n')) return false;
    }
    return r.p == body.size();
}

void SetAside(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged";
    for (int n = 1; fs::exists(aside); ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        log::Error("the preference store {} is damaged and could not be moved aside ({}); starting empty",
                   file.string(), ec.message());
    else
        log::Error("the preference store {} is damaged; it was moved to {} and the game starts with an empty store",
                   file.string(), aside.string());
}

void EnsureLoaded() {
    Store& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.damaged = false;
    s.entries.clear();
    fs::path file = PlayerPrefs::FilePath();
    std::error_code ec;
    // A leftover new file means a save was cut short before its rename: the old file stands.
    if (!s.readOnly) fs::remove(fs::path(file.string() + ".tmp"), ec);
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::map<std::string, Value, std::less<>> parsed;
    if (!Parse(data, parsed)) {
        s.damaged = true;
        if (s.readOnly)
            log::Error("the preference store {} is damaged; reading it as empty", file.string());
        else
            SetAside(file);
        return;
    }
    s.entries = std::move(parsed);
}

bool WriteFileSynced(const std::string& path, const std::string& data) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::write(fd, data.data() + off, data.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        off += size_t(n);
    }
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool WriteTemp(std::string& tmpOut) {
    fs::path file = PlayerPrefs::FilePath();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    tmpOut = file.string() + ".tmp";
    if (!WriteFileSynced(tmpOut, Serialize(S()))) {
        log::Error("could not write the preference store {}: {}", tmpOut, std::strerror(errno));
        fs::remove(tmpOut, ec);
        return false;
    }
    return true;
}
}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.dat"; }

void PlayerPrefs::Reload() {
    S().loaded = false;
    EnsureLoaded();
}

void PlayerPrefs::SetReadOnly(bool readOnly) { S().readOnly = readOnly; }

bool PlayerPrefs::LoadFoundDamage() {
    EnsureLoaded();
    return S().damaged;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    EnsureLoaded();
    S().entries.insert_or_assign(std::string(key), Value(value));
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    S().entries.insert_or_assign(std::string(key), Value(value));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    S().entries.insert_or_assign(std::string(key), Value(std::string(value)));
}

// A key read with another type than it was stored with reads as the default.
int PlayerPrefs::GetInt(std::string_view key, int def) {
    EnsureLoaded();
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return def;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    EnsureLoaded();
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return def;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    EnsureLoaded();
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return std::string(def);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    EnsureLoaded();
    return S().entries.find(key) != S().entries.end();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto it = S().entries.find(key);
    if (it != S().entries.end()) S().entries.erase(it);
}
void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    S().entries.clear();
}

bool PlayerPrefs::Save() {
    EnsureLoaded();
    if (S().readOnly) {
        log::Error("the preference store is open read-only; not saved");
        return false;
    }
    std::string tmp;
    if (!WriteTemp(tmp)) return false;
    fs::path file = FilePath();
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        log::Error("could not replace the preference store {}: {}", file.string(), std::strerror(errno));
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool PlayerPrefs::WriteTempForTest() {
    EnsureLoaded();
    std::string tmp;
    return WriteTemp(tmp);
}

size_t PlayerPrefs::Count() {
    EnsureLoaded();
    return S().entries.size();
}

PlayerPrefs::EntryView PlayerPrefs::At(size_t index) {
    EnsureLoaded();
    auto it = S().entries.begin();
    std::advance(it, index);
    EntryView v{it->first, 's', 0, 0.0f, {}};
    if (auto* i = std::get_if<int>(&it->second)) {
        v.kind = 'i';
        v.i = *i;
    } else if (auto* f = std::get_if<float>(&it->second)) {
        v.kind = 'f';
        v.f = *f;
    } else {
        v.s = std::get<std::string>(it->second);
    }
    return v;
}

}  // namespace engine
