#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The languages the game's text table carries.
inline constexpr std::array<std::string_view, 4> kTextLanguages{"English", "Korean", "Japanese", "Russian"};

// The language the player chose: stored "Language", by default the system's; a name the game
// has no texts for reads as "English".
std::string StoredLanguage();

// Loads the game's text table afresh (never merged into an earlier one) and selects the stored
// language. The menu does this when it reads the local data; a scene started on its own needs
// it too. False when the table is missing.
bool LoadLocalTexts();

// The key of `key`'s wording for the device the player used last ("<key>_Keyboard",
// "<key>_Gamepad"), or `key` itself when the table has no such wording.
std::string DeviceTextKey(std::string_view key);

// Names the keys and buttons in a text ("{Fire}" and the like) for the device the player used
// last. The layer that reads the input table hands it to those below; `stamp` moves on whenever
// `fill` may read differently (another device, pad or language).
struct TextPrompts {
    std::string (*fill)(std::string_view text) = nullptr;
    uint64_t (*stamp)() = nullptr;
};

}  // namespace game
