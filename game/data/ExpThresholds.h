#pragma once
#include <cstdint>
#include <optional>

namespace game {

// a - b with 32-bit wrap-around: rows far apart in exp must not overflow.
inline int ExpDifference(int a, int b) { return int(int32_t(int64_t(a) - int64_t(b))); }

// Where `experience` falls between the rising `exp` values of consecutive rows: the first row i
// with exp(i) <= experience < exp(i + 1). The last row only bounds the one before it.
struct ExpBracket {
    int index = 0;  // row i
    int lo = 0;     // exp of row i
    int hi = 0;     // exp of row i + 1
};

template <class Rows>
std::optional<ExpBracket> FindExpBracket(const Rows& rows, int experience) {
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const int lo = rows[i].exp();
        const int hi = rows[i + 1].exp();
        if (lo <= experience && experience < hi) return ExpBracket{int(i), lo, hi};
    }
    return std::nullopt;
}

}  // namespace game

namespace game {

// The lookups both level tables offer, over their typed rows.
template <class Rows>
int LevelAt(const Rows& rows, int experience) {
    auto b = FindExpBracket(rows, experience);
    return b ? rows[size_t(b->index)].level() : 0;
}

template <class Rows>
int OverflowedExp(const Rows& rows, int experience) {
    auto b = FindExpBracket(rows, experience);
    return b ? ExpDifference(experience, b->lo) : 0;
}

template <class Rows>
int RemainedExp(const Rows& rows, int experience) {
    auto b = FindExpBracket(rows, experience);
    return b ? ExpDifference(b->hi, experience) : 0;
}

}  // namespace game
