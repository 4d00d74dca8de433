/*
 * Reads the link addresses from a JSON file on first use and keeps them in one function-local
 * optional. Parse turns text into settings, instance() decides what each outcome of the read
 * means, and Open hands an address to the desktop or tells the player there is none. SetForTest
 * fills the same optional, so calling it before the first instance() keeps the file from being
 * read.
 */
#include "game/platform/LinkSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/io/ContentError.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/RegularFile.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "game/popups/PopupManager.h"

namespace game {

namespace {
constexpr size_t kMaxSettingsBytes = 64 * 1024;

std::optional<LinkSettings>& Loaded() {
    static std::optional<LinkSettings> settings;
    return settings;
}

// A missing or null entry gives an empty string, which Open treats as no address; a number or an
// object throws.
std::string Field(const nlohmann::json& doc, const char* name, const std::string& file) {
    auto it = doc.find(name);
    if (it == doc.end() || it->is_null()) return {};
    if (!it->is_string()) throw engine::ContentError(file, std::string("\"") + name + "\" is not a text");
    return it->get<std::string>();
}
}  // namespace

LinkSettings LinkSettings::Parse(std::string_view text, const std::string& file) {
    // With exceptions turned off, broken JSON comes back as a discarded value, so it ends in the
    // same ContentError as a root that is an array.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw engine::ContentError(file, "the link settings are not a JSON object");
    LinkSettings s;
    s.storePage = Field(doc, "storePage", file);
    s.makerPage = Field(doc, "makerPage", file);
    s.tutorialVideo = Field(doc, "tutorialVideo", file);
    return s;
}

const LinkSettings& LinkSettings::instance() {
    std::optional<LinkSettings>& s = Loaded();
    // `s` stays empty when reading or parsing throws, so the next call tries the file again; a
    // missing file is stored as empty settings and not looked for again.
    if (!s) {
        const std::string path = engine::ContentDirectory() + "/" + std::string(engine::kSettingsFolder) + "/links.json";
        engine::RegularFile file = engine::RegularFile::Read(path, kMaxSettingsBytes);
        switch (file.status) {
            case engine::RegularFile::Status::Missing: s = LinkSettings{}; break;
            case engine::RegularFile::Status::Unreadable:
                throw engine::ContentError(path, "the link settings cannot be read: " + file.error);
            case engine::RegularFile::Status::TooLarge:
                throw engine::ContentError(path, "the link settings file is too large to be one");
            case engine::RegularFile::Status::Read: s = Parse(file.data, path); break;
        }
    }
    return *s;
}

void LinkSettings::SetForTest(const LinkSettings& settings) { Loaded() = settings; }

std::string LinkSettings::StorePageUrl() const {
    if (storePage.empty()) return {};
    return engine::TextFormat::Format(storePage, engine::Application::identifier);
}

bool LinkSettings::Open(const std::string& url) {
    if (!url.empty() && engine::Application::OpenURL(url)) return true;
    if (PopupManager* popups = PopupManager::instance)
        popups->ShowMessageBoxSimple("", engine::Localization::Get("Msg_NoAddress"));
    return false;
}

}  // namespace game
