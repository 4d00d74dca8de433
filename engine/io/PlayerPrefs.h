#pragma once
#include <string>
#include <string_view>

namespace engine {

// The preference store: typed entries in one file in the data folder. Loaded on first use;
// Save writes a new file under a name of its own, flushes it to disk and renames it over the
// old one, so a crash leaves either the old store or the new one. A damaged file is moved
// aside, reported on standard error, and the game goes on with an empty store. A file that is
// there but cannot be read is reported and never written over: the store then saves nothing.
// While it may save, the store holds an advisory lock on the data folder; a second game on the
// same folder is told so and saves nothing either.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();  // false (with a message, every time) when the store was not saved
    // Whether this process may write other files of the data folder now: not read-only, and
    // holding the folder's lock (the folder is created and locked when missing). False with a
    // message saying `what` was not saved.
    static bool MayWriteDataFolder(std::string_view what);

    // The store's file: <data folder>/prefs.dat.
    static std::string FilePath();
    // Forgets what is in memory and reads the file again (after the data folder changed).
    static void Reload();
    // For inspecting a player's store: loading leaves the files as they are (a damaged file
    // is reported, not moved aside) and Save refuses.
    static void SetReadOnly(bool readOnly);
    // What loading found: no file yet, a sound store, a damaged one (read as empty), or one
    // that cannot be read (kept as it is; Save refuses).
    enum class LoadStatus { NoFile, Read, Damaged, Unreadable };
    static LoadStatus Status();

    // Every entry as (key, kind 'i'/'f'/'s', value as text), sorted by key; for support tools.
    template <class F>
    static void ForEach(F&& f);
    struct EntryView {
        std::string_view key;
        char kind;
        int i;
        float f;
        std::string_view s;
    };
    static size_t Count();
    static EntryView At(size_t index);

    // Writes the new file but stops before the rename, as a crash there would; returns its
    // path, empty on failure. For tests.
    static std::string WriteTempForTest();
    // Makes every later `step` fail with `error` (an errno value; 0 clears it), once the next
    // `after` of them went through. For tests.
    enum class Step { Read, Write, SyncFolder };
    static void FailForTest(Step step, int error, int after = 0);
};

template <class F>
void PlayerPrefs::ForEach(F&& f) {
    size_t n = Count();
    for (size_t i = 0; i < n; ++i) f(At(i));
}

}  // namespace engine
