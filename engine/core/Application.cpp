/*
 * Answers the game's questions about its surroundings (language, network, data folder) and carries
 * its quit, pause and open requests outward. The answers come from environment variables, with
 * process-wide overrides kept in the globals below. Quit and Pause record their state in a flag
 * first and then tell the current engine, if there is one, so they also work without an engine.
 * OpenURL and OpenFolder check their argument before both hand it to StartOpener.
 * ResetApplicationState returns the flags to their starting values.
 */
#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// POSIX leaves this declaration to the program. It stands outside the namespace so that it names
// the C library's variable, which hands the game's environment to the opener.
extern char** environ;

namespace engine {

namespace {
bool g_quit = false;
bool g_paused = false;
// Otherwise 0 or 1, as set by SetInternetReachable; while it is -1, each query reads the
// environment.
int g_reachable = -1;  // -1: not decided yet
std::string g_dataPath;
}  // namespace

// Cuts the encoding and modifier, lowers the case and matches the part before the first separator:
// "pt_BR.UTF-8" becomes "pt_br", then "pt", which gives Portuguese. An empty locale reads as
// English, a language not listed as Unknown.
SystemLanguage Application::LanguageFromLocale(std::string_view loc) {
    std::string l;
    for (char c : loc) {
        if (c == '.' || c == '@') break;
        l += char(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string lang = l.substr(0, l.find_first_of("_-"));
    if (lang.empty() || lang == "c" || lang == "posix" || lang == "en") return SystemLanguage::English;
    if (lang == "ko") return SystemLanguage::Korean;
    if (lang == "ja") return SystemLanguage::Japanese;
    if (lang == "zh") {
        // Searches l rather than lang, because the region or script that tells the two scripts
        // apart was cut from lang: "zh_TW" is traditional, while "zh_CN" and a bare "zh" fall
        // through to simplified.
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    struct P {
        const char* code;
        SystemLanguage l;
    };
    static const P table[] = {{"ru", SystemLanguage::Russian},    {"de", SystemLanguage::German},
                              {"fr", SystemLanguage::French},     {"es", SystemLanguage::Spanish},
                              {"pt", SystemLanguage::Portuguese}, {"it", SystemLanguage::Italian},
                              {"tr", SystemLanguage::Turkish},    {"th", SystemLanguage::Thai},
                              {"vi", SystemLanguage::Vietnamese}, {"id", SystemLanguage::Indonesian},
                              {"ar", SystemLanguage::Arabic},     {"pl", SystemLanguage::Polish},
                              {"nl", SystemLanguage::Dutch}};
    for (auto& p : table)
        if (lang == p.code) return p.l;
    return SystemLanguage::Unknown;
}

std::string_view Application::LanguageName(SystemLanguage l) {
    switch (l) {
        case SystemLanguage::English: return "English";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::German: return "German";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Thai: return "Thai";
        case SystemLanguage::Vietnamese: return "Vietnamese";
        case SystemLanguage::Indonesian: return "Indonesian";
        case SystemLanguage::Arabic: return "Arabic";
        case SystemLanguage::Polish: return "Polish";
        case SystemLanguage::Dutch: return "Dutch";
        case SystemLanguage::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks enum switches can point out a newly added language without a case.
    return "Unknown";
}

SystemLanguage Application::systemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // An empty variable counts as unset: with LC_ALL="" and LANG="ja_JP.UTF-8" the result is
        // Japanese. The first one with text decides, even when its language turns out to be
        // Unknown.
        if (v && *v) return LanguageFromLocale(v);
    }
    return SystemLanguage::English;
}

// Does not probe the network: the answer is the game's own setting or else the environment, and
// being reachable is reported as a local network, never as carrier data.
NetworkReachability Application::internetReachability() {
    bool reachable = g_reachable > 0;
    if (g_reachable < 0) {
        const char* off = std::getenv("TORVANE_OFFLINE");
        reachable = !(off && *off && std::string_view(off) != "0");
    }
    return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Application::SetInternetReachable(bool reachable) { g_reachable = reachable ? 1 : 0; }

void Application::SetDataPathOverride(std::string path) { g_dataPath = std::move(path); }

std::string Application::persistentDataPath() {
    if (!g_dataPath.empty()) return g_dataPath;
    if (const char* d = std::getenv("TORVANE_DATA_DIR"); d && *d) return d;
    // A relative XDG_DATA_HOME is invalid by its own rules: it would move progress with the
    // folder the game is started from.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') return std::string(x) + "/torvane";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/torvane";
    // With no usable variable at all, the path is relative and so depends on the working
    // directory.
    return "torvane-data";
}

void Application::Quit() {
    if (g_quit) return;
    // Set before the broadcast, so a handler that calls Quit again returns at once and
    // isQuitting() is already true for the handlers.
    g_quit = true;
    if (Engine* e = Engine::Current()) {
        e->BroadcastQuit();
        e->RequestQuit();
    }
}

bool Application::isQuitting() {
    Engine* e = Engine::Current();
    // The engine is asked too, since a quit requested on it directly does not set g_quit.
    return g_quit || (e && e->quitRequested());
}

bool Application::IsOpenableUrl(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!(starts("https://") || starts("http://") || starts("mailto:"))) return false;
    // No control characters or spaces: the opener gets exactly one well-formed address.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

namespace {
// The desktop's opener with exactly one argument, as an argument vector (never a shell).
bool StartOpener(std::string target) {
    // The argument vector takes pointers to non-const char, hence a local array here and target
    // taken by value.
    char opener[] = "xdg-open";
    char* argv[] = {opener, target.data(), nullptr};
    pid_t pid = 0;
    // Finds the opener through PATH and returns an error number rather than setting errno. Zero
    // means the process was started, not that it managed to open the target.
    int rc = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::Error("could not start xdg-open to open {}", target);
        return false;
    }
    // Reaped off the main thread: some openers stay until the browser closes, and an unreaped
    // child would linger as a zombie for the rest of the game.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; any other error ends the thread.
        // The exit status is not used.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
}  // namespace

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log::Error("refusing to open \"{}\": only http, https and mailto addresses are opened", url);
        return false;
    }
    // A string_view need not end in a zero byte, which the argument vector requires, so the
    // address is copied into a string.
    return StartOpener(std::string(url));
}

// An absolute path cannot pass for one of the opener's options.
bool Application::OpenFolder(const std::string& path) {
    std::error_code ec;
    // The emptiness test has to come before path[0] is looked at. With ec, a failed lookup counts
    // as not a folder instead of throwing.
    if (path.empty() || path[0] != '/' || !std::filesystem::is_directory(path, ec)) {
        log::Error("refusing to open \"{}\": not an existing folder given by its absolute path", path);
        return false;
    }
    return StartOpener(path);
}

void Application::Pause() {
    if (g_paused) return;
    // Changed before the broadcast so that handlers see the new state from isPaused(). With the
    // test above, repeated calls send one broadcast per change; Resume mirrors this.
    g_paused = true;
    if (Engine* e = Engine::Current()) e->BroadcastPause(true);
}

void Application::Resume() {
    if (!g_paused) return;
    g_paused = false;
    if (Engine* e = Engine::Current()) e->BroadcastPause(false);
}

bool Application::isPaused() { return g_paused; }

namespace detail {
// Leaves g_dataPath alone, so a data folder chosen earlier stays in force for the next engine.
void ResetApplicationState() {
    g_quit = false;
    g_paused = false;
    g_reachable = -1;
}
}  // namespace detail

}  // namespace engine
