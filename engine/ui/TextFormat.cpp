/*
 * Formats numbers by pattern and fills numbered placeholders in a text. FormatArgs splits each
 * placeholder into index, width and pattern and passes numeric arguments to Number. Number settles
 * infinities and NaN, then NumberImpl chooses between Standard, for a letter with an optional
 * precision, and Custom, for a pattern drawn with 0 and #. Both take the digits of the magnitude
 * first, through FixedDigits when decimals must be rounded, and add grouping and the sign
 * afterwards.
 */
#include "engine/ui/TextFormat.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <fmt/format.h>

namespace engine {

namespace {
// Accepts one of five letters with up to two digits: "F2" gives F and 2, "N" gives N and -1 for no
// precision, and "D123" is too long and goes to Custom. On false, kind and precision may be left
// unset.
bool IsStandard(std::string_view p, char& kind, int& precision) {
    if (p.empty()) {
        kind = 'G';
        precision = -1;
        return true;
    }
    char k = char(std::toupper(static_cast<unsigned char>(p[0])));
    if (k != 'D' && k != 'N' && k != 'F' && k != 'G' && k != 'X') return false;
    if (p.size() > 3) return false;
    for (size_t i = 1; i < p.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(p[i]))) return false;
    // X keeps its case, since it selects upper or lower case hex digits; the other letters are
    // folded to upper case.
    kind = k == 'X' ? p[0] : k;
    precision = p.size() > 1 ? std::atoi(std::string(p.substr(1)).c_str()) : -1;
    return true;
}

// Digits of |v| rounded to `decimals` places, split at the point. Halves round away from zero
// as the game's number formats always have (printf takes 2.5 to "2"): the digits are taken well
// past the ones shown, and a double's expansion is exact, so the first hidden digit decides.
void FixedDigits(double v, int decimals, std::string& intPart, std::string& fracPart) {
    fmt::memory_buffer buf;
    // With 40 extra places, the digit after the last one shown is there to be read even for 0
    // decimals. For 0.125 at 2 decimals the parts are "0" and "12", the hidden digit is 5, and the
    // fraction becomes "13".
    fmt::format_to(std::back_inserter(buf), "{:.{}f}", std::fabs(v), decimals + 40);
    const std::string_view s(buf.data(), buf.size());
    const size_t dot = s.find('.');
    if (dot == std::string_view::npos) {  // inf, nan
        intPart.assign(s);
        fracPart.clear();
        return;
    }
    intPart.assign(s.substr(0, dot));
    fracPart.assign(s.substr(dot + 1, size_t(decimals)));
    if (s[dot + 1 + size_t(decimals)] < '5') return;
    // The carry runs from the last decimal into the integer part: 9.96 at 1 decimal starts as "9"
    // and "9", both turn to 0, and the 1 put in front gives "10" and "0".
    for (std::string* part : {&fracPart, &intPart}) {
        for (size_t i = part->size(); i-- > 0;) {
            if ((*part)[i] != '9') {
                ++(*part)[i];
                return;
            }
            (*part)[i] = '0';
        }
    }
    intPart.insert(intPart.begin(), '1');
}

// True for an empty string too, so a missing fraction counts as zero when the sign is decided.
bool AllZero(std::string_view s) { return s.find_first_not_of('0') == std::string_view::npos; }

std::string Standard(bool isInt, int64_t iv, double dv, char kind, int precision) {
    bool negative = isInt ? iv < 0 : dv < 0;
    switch (kind) {
        case 'D': {
            std::string d;
            if (isInt) {
                // Negating in unsigned arithmetic gives the right magnitude even for the lowest
                // int64_t, whose positive counterpart does not fit the signed type.
                d = fmt::format("{}", iv < 0 ? uint64_t(0) - uint64_t(iv) : uint64_t(iv));
            } else {
                if (dv != std::floor(dv)) return fmt::format("{}", dv);
                d = fmt::format("{:.0f}", std::fabs(dv));  // whole doubles may lie beyond any integer type
            }
            // Padding counts digits and not the sign: -7 with "D3" gives "-007".
            if (int(d.size()) < precision) d.insert(0, size_t(precision) - d.size(), '0');
            return (negative ? "-" : "") + d;
        }
        case 'N':
        case 'F': {
            int dec = precision < 0 ? 2 : precision;
            std::string ip, fp;
            if (isInt) {
                ip = fmt::format("{}", iv < 0 ? uint64_t(0) - uint64_t(iv) : uint64_t(iv));
                fp = std::string(size_t(dec), '0');
            } else {
                FixedDigits(dv, dec, ip, fp);
            }
            if (kind == 'N') ip = TextFormat::GroupDigits(ip);
            // The sign depends on the rounded digits: -0.004 with "F2" shows "0.00", without a
            // minus.
            std::string out = negative && !(AllZero(ip == "0" ? "" : ip) && AllZero(fp)) ? "-" : "";
            out += ip;
            if (dec > 0) out += "." + fp;
            return out;
        }
        case 'x':
        case 'X': {
            if (!isInt) return fmt::format("{}", dv);
            // Negative integers show their 64-bit two's complement form, so -1 gives sixteen F
            // digits. Doubles have no hex form here and are printed plainly above.
            std::string d = kind == 'x' ? fmt::format("{:x}", uint64_t(iv)) : fmt::format("{:X}", uint64_t(iv));
            if (precision > int(d.size())) d.insert(0, size_t(precision) - d.size(), '0');
            return d;
        }
        default: return isInt ? fmt::format("{}", iv) : fmt::format("{}", dv);
    }
}

// Works in two passes over the pattern. The first counts placeholders and notes grouping and
// percent; the digits are then prepared, and the second pass writes them among the literals. Both
// passes must step over escapes and quoted text alike, or a quoted 0 would count as a digit place.
// With "#,##0.0#", 1234.5 has intMin 1, fracMin 1 and fracMax 2, so "50" is trimmed to "5" and the
// result is "1,234.5".
std::string Custom(bool isInt, int64_t iv, double dv, std::string_view p) {
    // Only the first section of "positive;negative;zero" patterns is used.
    size_t semi = std::string_view::npos;
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] == '\\') {
            ++i;
            continue;
        }
        if (p[i] == ';') {
            semi = i;
            break;
        }
    }
    if (semi != std::string_view::npos) p = p.substr(0, semi);

    int intMin = 0, fracMin = 0, fracMax = 0;
    bool seenDot = false, seenZero = false, grouping = false, percent = false;
    int lastPlaceholder = -1;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            size_t end = p.find(c, i + 1);
            i = end == std::string_view::npos ? p.size() : end;
            continue;
        }
        if (c == '0' || c == '#') {
            if (seenDot) {
                ++fracMax;
                // A 0 makes the places before it compulsory as well: ".#0" needs two decimals.
                if (c == '0') fracMin = fracMax;
            } else {
                if (c == '0') seenZero = true;
                // From the first 0 on, # counts as a required place too, so "0##" pads to three
                // digits.
                if (seenZero) ++intMin;
            }
            lastPlaceholder = int(i);
        } else if (c == '.' && !seenDot) {
            seenDot = true;
        } else if (c == ',' && !seenDot && lastPlaceholder >= 0 && i + 1 < p.size() &&
                   (p[i + 1] == '0' || p[i + 1] == '#')) {
            // A comma groups when a placeholder came earlier and another follows it directly.
            grouping = true;
        } else if (c == '%') {
            percent = true;
        }
    }

    double v = isInt ? double(iv) : dv;
    if (percent) v *= 100;
    std::string ip, fp;
    // Integers skip the double unless a percent needs scaling, so values above 2^53 keep all their
    // digits.
    if (isInt && !percent) {
        ip = fmt::format("{}", iv < 0 ? uint64_t(0) - uint64_t(iv) : uint64_t(iv));
        fp.assign(size_t(fracMin), '0');
    } else {
        FixedDigits(v, fracMax, ip, fp);
        while (int(fp.size()) > fracMin && !fp.empty() && fp.back() == '0') fp.pop_back();
    }
    // Without a 0 before the point, a zero integer part vanishes: 0.5 with "#.##" gives ".5".
    if (ip == "0" && intMin == 0) ip.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 7 with "0,000" gives
    // "0,007".
    if (int(ip.size()) < intMin) ip.insert(0, size_t(intMin) - ip.size(), '0');
    if (grouping) ip = TextFormat::GroupDigits(ip);
    bool negative = (isInt && !percent ? iv < 0 : v < 0) && !(AllZero(ip) && AllZero(fp));

    // The minus goes ahead of literals as well: -5 with "$0" gives "-$5".
    std::string out = negative ? "-" : "";
    bool intDone = false, fracDone = false, dotDone = false;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '\\') {
            if (i + 1 < p.size()) out += p[++i];
            continue;
        }
        if (c == '\'' || c == '"') {
            size_t end = p.find(c, i + 1);
            size_t stop = end == std::string_view::npos ? p.size() : end;
            out.append(p.substr(i + 1, stop - i - 1));
            i = stop;
            continue;
        }
        if (c == '0' || c == '#') {
            // The first integer placeholder writes the whole integer part and later ones write
            // nothing, so 12 with "0-0" gives "12-". The fraction works the same way.
            if (!dotDone && !intDone) {
                out += ip;
                intDone = true;
            } else if (dotDone && !fracDone) {
                out += fp;
                fracDone = true;
            }
            continue;
        }
        if (c == '.' && !dotDone) {
            // A pattern such as ".00" has no integer placeholder; the digits go out here, so 12.5
            // gives "12.50".
            if (!intDone) {
                out += ip;
                intDone = true;
            }
            dotDone = true;
            // The point goes when no decimals are left: 3 with "0.##" gives "3".
            if (!fp.empty()) out += '.';
            continue;
        }
        if (c == ',' && !dotDone) continue;  // grouping marker
        out += c;
    }
    if (!intDone && !dotDone) out += ip;  // no placeholder at all: the number still shows
    return out;
}

// isInt tells which of iv and dv holds the value; the other is a dummy zero.
std::string NumberImpl(bool isInt, int64_t iv, double dv, std::string_view pattern) {
    char kind;
    int precision;
    if (IsStandard(pattern, kind, precision)) return Standard(isInt, iv, dv, kind, precision);
    return Custom(isInt, iv, dv, pattern);
}
}  // namespace

std::string TextFormat::GroupDigits(std::string_view d) {
    std::string out;
    out.reserve(d.size() + d.size() / 3);
    for (size_t i = 0; i < d.size(); ++i) {
        // A comma goes wherever the digits left are a multiple of three: in "1234567" before the 2
        // and the 5. The input must be bare digits, as a sign would be counted.
        if (i > 0 && (d.size() - i) % 3 == 0) out += ',';
        out += d[i];
    }
    return out;
}

std::string TextFormat::Number(int64_t value, std::string_view pattern) { return NumberImpl(true, value, 0, pattern); }

std::string TextFormat::Number(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    return NumberImpl(false, 0, value, pattern);
}

// Placeholders read {index,width:pattern}, with width and pattern optional; doubled braces give
// single ones. Placeholders with a bad index are copied unchanged, so a mistake in a text stays
// visible and does not throw.
std::string TextFormat::FormatArgs(std::string_view s, std::span<const Arg> args) {
    std::string out;  // short results stay in the string itself: a label set every frame does not allocate
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '}') {
            if (i + 1 < s.size() && s[i + 1] == '}') ++i;
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t close = s.find('}', i);
        if (close == std::string_view::npos) {
            out.append(s.substr(i));
            break;
        }
        std::string_view body = s.substr(i + 1, close - i - 1);
        std::string_view pattern;
        // The colon is split off before the comma is sought, because a pattern may hold commas:
        // "{0,8:#,##0}" gives width 8 and pattern "#,##0".
        if (size_t colon = body.find(':'); colon != std::string_view::npos) {
            pattern = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        int align = 0;
        if (size_t comma = body.find(','); comma != std::string_view::npos) {
            std::string a(body.substr(comma + 1));
            char* end = nullptr;
            long v = std::strtol(a.c_str(), &end, 10);
            // A width that is not wholly a number, or is 1000 or more either way, counts as none.
            if (end && *end == '\0' && !a.empty() && std::labs(v) < 1000) align = int(v);
            body = body.substr(0, comma);
        }
        size_t index = 0;
        // At most three digits, so the index cannot overflow.
        bool ok = !body.empty() && body.size() < 4;
        for (char d : body) {
            if (!std::isdigit(static_cast<unsigned char>(d)))
                ok = false;
            else
                index = index * 10 + size_t(d - '0');
        }
        if (!ok || index >= args.size()) {
            out.append(s.substr(i, close - i + 1));
            i = close;
            continue;
        }
        std::string piece;
        const auto& v = args[index].value;
        if (auto* n = std::get_if<int64_t>(&v))
            piece = Number(*n, pattern);
        else if (auto* d = std::get_if<double>(&v))
            piece = Number(*d, pattern);
        else
            piece = std::string(std::get<std::string_view>(v));
        // The width is a minimum counted in bytes; longer text is not cut. 42 gets three spaces in
        // front with "{0,5}" and three behind with "{0,-5}".
        size_t width = size_t(std::abs(align));
        if (piece.size() < width) {
            if (align > 0)
                piece.insert(0, width - piece.size(), ' ');
            else
                piece.append(width - piece.size(), ' ');
        }
        out += piece;
        i = close;
    }
    return out;
}

}  // namespace engine
