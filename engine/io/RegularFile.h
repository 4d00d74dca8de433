#pragma once
#include <cstddef>
#include <string>

namespace engine {

// The whole of one regular file, read without ever blocking: a folder, FIFO or device in its
// place is refused before it is opened (and again on the open descriptor), and nothing beyond
// `maxBytes` is read, so a link to an endless device cannot fill memory.
struct RegularFile {
    enum class Status { Read, Missing, Unreadable, TooLarge };
    Status status = Status::Missing;
    std::string data;   // the contents, when Read
    std::string error;  // what stopped the read, when Unreadable ("Is a directory", "Permission denied")

    static RegularFile Read(const std::string& path, size_t maxBytes);
};

}  // namespace engine
