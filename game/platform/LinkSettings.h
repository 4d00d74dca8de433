#pragma once
#include <string>
#include <string_view>

namespace game {

// The web addresses of this build (the store page, the maker's page, the tutorial video), read
// once from config/links.json in the content folder. A missing file or entry is an empty
// address; a malformed file is broken content.
struct LinkSettings {
    std::string storePage;  // "{0}" stands for the application's identifier
    std::string makerPage;
    std::string tutorialVideo;

    static const LinkSettings& instance();
    static LinkSettings Parse(std::string_view text, const std::string& file);
    static void SetForTest(const LinkSettings& settings);

    // The store page with the application's identifier filled in.
    std::string StorePageUrl() const;

    // Opens `url` with the desktop's opener; when it is empty or cannot be opened, a message box
    // says so instead. True when the opener was started.
    static bool Open(const std::string& url);
};

}  // namespace game
