#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {
RegularFile Unreadable(std::string error) {
    RegularFile r;
    r.status = RegularFile::Status::Unreadable;
    r.error = std::move(error);
    return r;
}

// Empty for a regular file, else why it is not one.
std::string NotRegular(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "not a regular file (a FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
    return "not a regular file";
}

bool Missing(int error) { return error == ENOENT || error == ENOTDIR; }
}  // namespace

RegularFile RegularFile::Read(const std::string& path, size_t maxBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Missing(errno) ? RegularFile{} : Unreadable(std::strerror(errno));
    if (std::string why = NotRegular(st.st_mode); !why.empty()) return Unreadable(why);
    // Non-blocking, in case a FIFO took the file's place since the check.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Missing(errno) ? RegularFile{} : Unreadable(std::strerror(errno));
    RegularFile r;
    if (::fstat(fd, &st) != 0) {
        r = Unreadable(std::strerror(errno));
    } else if (std::string why = NotRegular(st.st_mode); !why.empty()) {
        r = Unreadable(why);
    } else if (uint64_t(st.st_size) > maxBytes) {
        r.status = Status::TooLarge;
    } else {
        // Read into the string itself (sized from the file, one byte over to see growth), so
        // no other buffer ever holds the contents.
        r.status = Status::Read;
        r.data.resize(size_t(st.st_size) + 1);
        size_t got = 0;
        for (;;) {
            if (got == r.data.size()) {
                if (got > maxBytes) break;
                r.data.resize(std::min(got * 2, maxBytes + 1));
            }
            ssize_t n = ::read(fd, r.data.data() + got, r.data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r = Unreadable(std::strerror(errno));
                break;
            }
            if (n == 0) break;
            got += size_t(n);
        }
        if (r.status == Status::Read) {
            if (got > maxBytes) {
                r.status = Status::TooLarge;
                r.data.clear();
            } else {
                r.data.resize(got);
            }
        }
    }
    ::close(fd);
    return r;
}

}  // namespace engine
