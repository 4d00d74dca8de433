/*
 * Turns each event into a line of JSON text and appends it, working out the path and ensuring its
 * folder exists on every call, so nothing is kept between events.
 */
#include "engine/services/Analytics.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

std::string Analytics::FilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "analytics.jsonl").string();
}

void Analytics::LogEvent(std::string_view category, std::string_view name, std::string_view param1,
                         std::string_view param2, long value) {
    // Pairs that each begin with a string become a JSON object; dumping it without indentation
    // escapes line breaks inside the texts, so one event stays one line.
    nlohmann::json event = {{"category", category},
                            {"name", name},
                            {"param1", param1},
                            {"param2", param2},
                            {"value", value}};
    // Texts come from the game, but a stray invalid byte must not throw mid-battle.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string path = FilePath();
    std::error_code ec;
    // The error_code overload reports failure without throwing; ec goes unread, and only the
    // append's result is logged.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (!AppendToFile(path, line, error)) log::Error("analytics: {}", error);
}

}  // namespace engine
