#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

// Conversions of table text: decimal numbers as the tables write them ("." as decimal point,
// surrounding blanks allowed, an optional sign), nothing else.
bool ParseInt32(std::string_view text, int32_t& out);
bool ParseFloat(std::string_view text, float& out);

// Every item between "," separators, empty items kept ("1,,2" gives three items).
std::vector<std::string_view> SplitList(std::string_view text, char separator = ',');

}  // namespace game
