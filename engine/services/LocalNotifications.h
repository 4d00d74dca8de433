#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/EngineHook.h"

namespace engine {

// Local notifications: messages shown to the player at a wall-clock time. Scheduled entries are
// kept in notifications.json in the data folder, so they outlive the game; the desktop has no
// alarm service, so an entry that fell due while the game was closed is shown at the next start
// (Init), and one that falls due while it runs is shown by the frame loop. Each is shown once.
// The file is written only while the game may write its data folder, as the preference store
// may (not read-only, holding the folder's lock): a second game on the folder changes nothing there.
class LocalNotifications : private EngineSystem {
public:
    struct Entry {
        std::string key;
        int64_t due = 0;  // seconds since the Unix epoch
        std::string message;

        bool operator==(const Entry&) const = default;
    };
    using Sink = std::function<void(std::string_view title, std::string_view message)>;

    static LocalNotifications& instance();

    // Reads the stored entries and shows those already due.
    void Init();
    // Schedules `message` `seconds` from now (0 or less: due at once) under `key`, replacing the
    // entry of that key.
    void Schedule(std::string_view key, int64_t seconds, std::string_view message);
    bool Cancel(std::string_view key);  // false when no such entry was waiting
    void CancelAll();
    // Shows and forgets every entry due by now.
    void ShowDue();
    const std::vector<Entry>& entries();

    // Where notifications go (default: the desktop's notification service, else standard error).
    void SetSink(Sink sink);
    // The wall clock, in seconds since the Unix epoch (default: the system's). Not owned.
    void SetWallClock(const Clock* clock);
    // Forgets what is in memory, as a restart does: the next use reads the file again. The sink
    // and clock go back to the defaults.
    void Reset();

    static std::string FilePath();  // notifications.json in the current data folder
    // The stored list's text and back. Entries that are not well-formed are left out and
    // counted in `broken`; false when the text is no list at all.
    static bool ParseList(std::string_view text, std::vector<Entry>& out, size_t& broken);
    static std::string ListText(const std::vector<Entry>& entries);

private:
    LocalNotifications() = default;
    void EndFrame() override { ShowDue(); }
    void EnsureLoaded();
    void Save();
    int64_t Now() const;
    void Follow();  // joins the frame loop while entries wait

    EngineHook hook_{this};
    const Clock* clock_ = nullptr;
    Sink sink_;
    std::vector<Entry> entries_;
    std::vector<Entry> due_;  // reused by ShowDue
    bool loaded_ = false;
};

}  // namespace engine
