#pragma once
#include <string>
#include <string_view>

namespace engine {

// The analytics event service. This build keeps events on the machine: each event is one JSON
// object appended as a line to analytics.jsonl in the data folder. Nothing leaves the machine.
class Analytics {
public:
    // Category, name, two optional texts and a value. Failing to write is reported on stderr
    // and otherwise ignored: losing an event must never stop the game.
    static void LogEvent(std::string_view category, std::string_view name, std::string_view param1,
                         std::string_view param2, long value);

    static bool isConnected() { return connected_; }
    static void Connect() { connected_ = true; }

    // analytics.jsonl in the current data folder.
    static std::string FilePath();

private:
    static inline bool connected_ = false;
};

}  // namespace engine
