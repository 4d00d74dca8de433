/*
 * Picks the text language and loads the localization table in it. LoadLocalTexts selects a
 * language only once the table has loaded, while DeviceTextKey asks the loaded table whether a
 * device wording exists.
 */
#include "game/common/LocalTexts.h"

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Localization.h"
#include "game/persistence/PrefsKey.h"

namespace game {

std::string StoredLanguage() {
    const auto system = engine::Application::LanguageName(engine::Application::systemLanguage());
    std::string language = engine::PlayerPrefs::GetString(PrefsKey::Language, system);
    for (std::string_view known : kTextLanguages)
        if (language == known) return language;
    return "English";
}

bool LoadLocalTexts() {
    if (!engine::Localization::LoadResource("Assetbundle/DataTable/Localization")) return false;
    engine::Localization::SetLanguage(StoredLanguage());
    return true;
}

std::string DeviceTextKey(std::string_view key) {
    const char* suffix = nullptr;
    switch (engine::Input::lastDevice()) {
        case engine::InputDevice::KeyboardMouse: suffix = "_Keyboard"; break;
        case engine::InputDevice::Gamepad: suffix = "_Gamepad"; break;
        case engine::InputDevice::Touch: break;
    }
    // Touch leaves the suffix null and uses the plain key. With a gamepad, "Jump" becomes
    // "Jump_Gamepad" only if the table has that key, so a missing variant falls back to "Jump".
    if (suffix) {
        std::string variant = std::string(key) + suffix;
        if (engine::Localization::Exists(variant)) return variant;
    }
    return std::string(key);
}

}  // namespace game
