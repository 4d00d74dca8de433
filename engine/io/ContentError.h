#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Broken content (a malformed table, template or controller). Thrown at the point of use,
// naming the file and what is wrong.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(file) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

}  // namespace engine
