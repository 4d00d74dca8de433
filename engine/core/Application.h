#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    English,
    Korean,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    Chinese,
    Russian,
    German,
    French,
    Spanish,
    Portuguese,
    Italian,
    Turkish,
    Thai,
    Vietnamese,
    Indonesian,
    Arabic,
    Polish,
    Dutch,
    Unknown
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

// Application-wide services and settings.
struct Application {
    static inline int targetFrameRate = 60;
    static inline std::string identifier = "com.torvane.game";
    static inline std::string version = "0.1.0";
    static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    static inline bool isMobilePlatform = false;
    static inline bool isEditor = false;
    static inline bool runInBackground = true;
    static inline bool developerConsoleVisible = false;
#ifdef NDEBUG
    static constexpr bool isDebugBuild = false;
#else
    static constexpr bool isDebugBuild = true;
#endif

    // Read from LC_ALL / LC_MESSAGES / LANG ("ko_KR.UTF-8" -> Korean); C/POSIX reads as English.
    static SystemLanguage systemLanguage();
    static SystemLanguage LanguageFromLocale(std::string_view locale);
    static std::string_view LanguageName(SystemLanguage l);  // "Korean", "English", ...

    // NotReachable while TORVANE_OFFLINE is set to anything but "0" (players and tests can play
    // offline), unless the game set it; a new engine goes back to the environment's answer.
    static NetworkReachability internetReachability();
    static void SetInternetReachable(bool reachable);

    // Where progress is kept: the override (--data-dir), else $TORVANE_DATA_DIR, else
    // $XDG_DATA_HOME/torvane (when absolute), else ~/.local/share/torvane. Not created until
    // written to.
    static std::string persistentDataPath();
    static void SetDataPathOverride(std::string path);

    static void Quit();
    static bool isQuitting();

    // Opens a web or mail address with the desktop's opener, as an argument vector (never a
    // shell); other schemes are refused. Returns whether the opener was started.
    static bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    // Opens an existing folder, given by its absolute path, in the desktop's file manager.
    static bool OpenFolder(const std::string& path);

    // The platform calls these when the game goes to the background and comes back.
    static void Pause();
    static void Resume();
    static bool isPaused();
};

namespace detail {
void ResetApplicationState();  // a new engine starts unpaused and not quitting
}

}  // namespace engine
