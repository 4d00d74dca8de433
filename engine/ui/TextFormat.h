#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The number and text formats the game's labels use, independent of any system locale:
//   standard  "n0" / "N2" (digit grouping with ","), "D2" (zero-padded), "F1" (fixed), "" / "G"
//   custom    "0", "00", "0.0", "###.####", "+0", "0K", "0/6": '0' a digit always shown,
//             '#' a digit shown when significant, '.' the decimal point, ',' between digits
//             groups thousands, '%' percent, '\x' and quoted text literal, other characters as
//             they stand; a negative number gets a leading '-'
//   composite "{0}", "{1:D2}", "{0,5}", "{{" and "}}" — arguments by position; a placeholder
//             with no argument is left as it stands
class TextFormat {
public:
    struct Arg {
        std::variant<int64_t, double, std::string_view> value;
        Arg(int v) : value(int64_t(v)) {}
        Arg(long v) : value(int64_t(v)) {}
        Arg(long long v) : value(int64_t(v)) {}
        Arg(unsigned v) : value(int64_t(v)) {}
        Arg(unsigned long v) : value(int64_t(v)) {}
        Arg(unsigned long long v) : value(int64_t(v)) {}
        Arg(float v) : value(double(v)) {}
        Arg(double v) : value(v) {}
        Arg(const char* v) : value(std::string_view(v)) {}
        Arg(std::string_view v) : value(v) {}
        Arg(const std::string& v) : value(std::string_view(v)) {}
    };

    static std::string Number(int64_t value, std::string_view pattern);
    static std::string Number(double value, std::string_view pattern);
    static std::string Number(int value, std::string_view pattern) { return Number(int64_t(value), pattern); }
    static std::string Number(float value, std::string_view pattern) { return Number(double(value), pattern); }

    template <class... A>
    static std::string Format(std::string_view composite, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return FormatArgs(composite, {});
        } else {
            const Arg list[] = {Arg(args)...};
            return FormatArgs(composite, list);
        }
    }
    static std::string FormatArgs(std::string_view composite, std::span<const Arg> args);

    // "1234567" -> "1,234,567" (digits only, no sign).
    static std::string GroupDigits(std::string_view digits);
};

}  // namespace engine
