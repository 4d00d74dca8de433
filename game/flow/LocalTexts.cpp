#include "game/flow/LocalTexts.h"

#include <array>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Localization.h"
#include "game/persistence/PrefsKey.h"

namespace game {

std::string StoredLanguage() {
    static constexpr std::array<std::string_view, 4> kLanguages{"English", "Korean", "Japanese", "Russian"};
    const auto system = engine::Application::LanguageName(engine::Application::systemLanguage());
    std::string language = engine::PlayerPrefs::GetString(PrefsKey::Language, system);
    for (std::string_view known : kLanguages)
        if (language == known) return language;
    return "English";
}

bool LoadLocalTexts() {
    if (!engine::Localization::LoadResource("Assetbundle/DataTable/Localization")) return false;
    engine::Localization::SetLanguage(StoredLanguage());
    return true;
}

}  // namespace game
