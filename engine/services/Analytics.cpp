#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

std::string Analytics::FilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "analytics.jsonl").string();
}

void Analytics::LogEvent(std::string_view category, std::string_view name, std::string_view param1,
                         std::string_view param2, long value) {
    nlohmann::json event = {{"category", category}, {"name", name}, {"param1", param1},
                            {"param2", param2},     {"value", value}};
    // Texts come from the game, but a stray invalid byte must not throw mid-battle.
    const std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Without blocking and to a regular file only: a FIFO in the file's place would stall the game.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    std::string error;
    struct stat st {};
    if (fd < 0)
        error = std::strerror(errno);
    else if (::fstat(fd, &st) != 0)
        error = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        error = "not a regular file";
    else if (errno = 0; ::write(fd, line.data(), line.size()) != ssize_t(line.size()))  // one write keeps lines whole
        error = errno ? std::strerror(errno) : "a short write";
    if (fd >= 0) ::close(fd);
    if (!error.empty()) log::Error("analytics: cannot append to {}: {}", path, error);
}

}  // namespace engine
