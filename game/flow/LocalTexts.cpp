/*
 * Chooses a supported text language from the stored preference or the system setting, and loads
 * the text table with it.
 */
#include "game/flow/LocalTexts.h"

#include "engine/core/Application.h"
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
    // Reached only once the table has loaded; a missing table leaves the selected language
    // untouched.
    engine::Localization::SetLanguage(StoredLanguage());
    return true;
}

}  // namespace game
