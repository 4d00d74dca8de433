/*
 * Turns the entries into checksummed text and back. Serialize writes header, count and entry
 * lines, then adds a hash of all of them. Parse goes the other way round: it verifies the hash
 * first and only then walks the body with a Reader, whose position moves forward as each piece is
 * accepted. Any mismatch ends the parse with false, possibly after some entries were already
 * stored in the output.
 */
#include "engine/io/PrefsFile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
constexpr std::string_view kChecksum = "checksum ";

uint64_t Fnv1a(std::string_view data) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : data) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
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
        // The position never passes the end, so the subtraction cannot wrap, whereas adding a huge
        // length to the position could. "3:abc" gives n = 3 and moves on by 5.
        if (!Number(n) || !Expect(':') || n > d.size() - p) return false;
        out.assign(d.substr(p, n));
        p += n;
        return true;
    }
    bool Token(std::string& out) {
        // The delimiter is left unread for the caller's Expect.
        size_t e = d.find_first_of(" \n", p);
        if (e == std::string_view::npos) return false;
        out.assign(d.substr(p, e - p));
        p = e;
        return true;
    }
};
}  // namespace

std::string PrefsFile::ChecksumLine(std::string_view body) {
    char sum[40];
    std::snprintf(sum, sizeof sum, "checksum %016llx\n", static_cast<unsigned long long>(Fnv1a(body)));
    return sum;
}

std::string PrefsFile::Serialize(const Entries& entries) {
    std::string out(kHeader);
    out += std::to_string(entries.size()) + "\n";
    for (auto& [k, v] : entries) {
        std::string value;
        char kind;
        if (auto* i = std::get_if<int>(&v)) {
            kind = 'i';
            value = std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&v)) {
            kind = 'f';
            char buf[64];
            // Hexadecimal notation keeps every bit of the float, so 0.5 is written as 0x1p-1 and
            // reads back exactly.
            std::snprintf(buf, sizeof buf, "%a", double(*f));
            value = buf;
        } else {
            kind = 's';
            auto& str = std::get<std::string>(v);
            value = std::to_string(str.size()) + ":" + str;
        }
        out += kind;
        // An int 7 under the key "hp" becomes "i 2:hp 7".
        out += ' ' + std::to_string(k.size()) + ":" + k + " " + value + "\n";
    }
    return out + ChecksumLine(out);
}

bool PrefsFile::Parse(std::string_view data, Entries& out) {
    // Searched from the end, because a key or text value may itself contain "checksum ".
    size_t sumAt = data.rfind(kChecksum);
    if (data.substr(0, kHeader.size()) != kHeader || sumAt == std::string_view::npos) return false;
    std::string_view body = data.substr(0, sumAt);
    std::string_view tail = data.substr(sumAt + kChecksum.size());
    // 16 hex digits and the newline, with nothing after them.
    if (tail.size() != 17 || tail[16] != '\n') return false;
    uint64_t sum = 0;
    auto [e, ec] = std::from_chars(tail.data(), tail.data() + 16, sum, 16);
    // The number parser stops quietly at a character that is no hex digit, so the end pointer must
    // be checked too.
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
            if (!r.Token(tok) || tok.empty()) return false;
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
    // Bytes left over after the counted entries mean the count is wrong.
    return r.p == body.size();
}

}  // namespace engine
