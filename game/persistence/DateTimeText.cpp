/*
 * Converts between instants and a fixed 19-character text, in local time or UTC, and supplies the
 * current second. Writing runs through Breakdown and then Format; reading runs through
 * ParseFields, after which the local path asks mktime and the UTC path uses calendar arithmetic. A
 * time that cannot be written gives an empty string, and a text that cannot be read gives nullopt.
 * The only shared state is the clock override, which SetNow replaces and Now consults first.
 */
#include "game/persistence/DateTimeText.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace game {

namespace {
std::optional<DateTime> g_nowOverride;

struct Fields {
    int year, month, day, hour, minute, second;
};

// Does no bounds check, so the caller must have checked the length. Signs and spaces are refused,
// hence `out` is never negative.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// Exactly "yyyy-MM-dd HH:mm:ss" with a real calendar date and a time of day.
std::optional<Fields> ParseFields(std::string_view s) {
    // The size test has to come first: the indexing here and in Digits relies on it.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    Fields f{};
    if (!Digits(s, 0, 4, f.year) || !Digits(s, 5, 2, f.month) || !Digits(s, 8, 2, f.day) || !Digits(s, 11, 2, f.hour) ||
        !Digits(s, 14, 2, f.minute) || !Digits(s, 17, 2, f.second))
        return std::nullopt;
    using namespace std::chrono;
    // ok() refuses 2023-02-29 but takes 2024-02-29. It also takes year 0, hence the separate test.
    if (f.year < 1 || !year_month_day(year(f.year), month(unsigned(f.month)), day(unsigned(f.day))).ok())
        return std::nullopt;
    if (f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
    return f;
}

std::string Format(const std::tm& tm, bool withTime) {
    char buf[40];
    if (withTime)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min, tm.tm_sec);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

constexpr int64_t kFirstSecond = -62135596800LL;  // 0001-01-01 00:00:00 UTC
constexpr int64_t kLastSecond = 253402300799LL;   // 9999-12-31 23:59:59 UTC

// MinValue lies far below kFirstSecond, so "no period set" is written as empty text. The year is
// tested again after conversion because the zone offset can cross a year's end: kFirstSecond west
// of Greenwich falls in year 0.
bool Breakdown(DateTime t, bool local, std::tm& tm) {
    auto secs = t.time_since_epoch().count();
    // Keep to years 1..9999, which the text form can hold.
    if (secs < kFirstSecond || secs > kLastSecond) return false;
    std::time_t tt = std::time_t(secs);
    return (local ? localtime_r(&tt, &tm) : gmtime_r(&tt, &tm)) != nullptr && tm.tm_year + 1900 >= 1 &&
           tm.tm_year + 1900 <= 9999;
}
}  // namespace

DateTime DateTimeText::Now() {
    if (g_nowOverride) return *g_nowOverride;
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

void DateTimeText::SetNow(std::optional<DateTime> now) { g_nowOverride = now; }

std::string DateTimeText::ToLocalText(DateTime t) {
    std::tm tm{};
    return Breakdown(t, true, tm) ? Format(tm, true) : std::string();
}

DateTime DateTimeText::LatestLocal() {
    // West of Greenwich the local year 9999 ends after the last second kept.
    const DateTime utc{std::chrono::seconds(kLastSecond)};
    // At nine hours east of Greenwich, local year 9999 ends nine hours before kLastSecond, so the
    // parsed instant wins.
    const std::optional<DateTime> local = ParseLocal("9999-12-31 23:59:59");
    return local && *local < utc ? *local : utc;
}

std::string DateTimeText::ToUtcText(DateTime t) {
    std::tm tm{};
    return Breakdown(t, false, tm) ? Format(tm, true) : std::string();
}

std::string DateTimeText::LocalShortDate(DateTime t) {
    std::tm tm{};
    return Breakdown(t, true, tm) ? Format(tm, false) : std::string();
}

std::optional<DateTime> DateTimeText::ParseLocal(std::string_view text) {
    auto f = ParseFields(text);
    if (!f) return std::nullopt;
    std::tm tm{};
    tm.tm_year = f->year - 1900;
    tm.tm_mon = f->month - 1;
    tm.tm_mday = f->day;
    tm.tm_hour = f->hour;
    tm.tm_min = f->minute;
    tm.tm_sec = f->second;
    // Lets mktime work out whether summer time applies. With 0 here a summer wall time would come
    // back an hour later and fail the field check below.
    tm.tm_isdst = -1;
    std::time_t tt = std::mktime(&tm);
    // mktime moves a wall time that does not exist (skipped by summer time) or fails (-1 is
    // also one real second, so check the fields rather than the result).
    if (tm.tm_year != f->year - 1900 || tm.tm_mon != f->month - 1 || tm.tm_mday != f->day || tm.tm_hour != f->hour ||
        tm.tm_min != f->minute || tm.tm_sec != f->second)
        return std::nullopt;
    return DateTime(std::chrono::seconds(tt));
}

std::optional<DateTime> DateTimeText::ParseUtc(std::string_view text) {
    auto f = ParseFields(text);
    if (!f) return std::nullopt;
    using namespace std::chrono;
    // No zone is involved, so each text that passes ParseFields gives an instant.
    sys_days d = year_month_day(year(f->year), month(unsigned(f->month)), day(unsigned(f->day)));
    return DateTime(d) + hours(f->hour) + minutes(f->minute) + seconds(f->second);
}

}  // namespace game
