/*
 * Writes files so that a reader sees the old or the new contents but no half-written mix, and
 * appends to files in a single call. A replacement passes through a link check, a uniquely named
 * temporary file that is written and flushed, a rename over the target, a sweep of stale
 * temporaries and a flush of the folder. Failures come back as text built from errno, so errno is
 * used or copied before a later system call can change it.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Loops because write may take only part of the data: if 4 of 10 bytes go through, the next call
// starts at offset 4 and asks for 6.
bool WriteAll(int fd, std::string_view bytes) {
    for (size_t off = 0; off < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        // A signal arrived before anything was written; the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        off += size_t(n);
    }
    return true;
}

// A new file "<path>.tmp-" and six random characters, created with `mode` under the umask; -1
// with errno set when none could be made.
int CreateUnique(const std::string& path, mode_t mode, std::string& tmp) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = path + std::string(kTempFileInfix);
        // The -1 leaves out the terminating zero, so the index runs from 0 to 61.
        for (int i = 0; i < 6; ++i) tmp += kChars[random() % (sizeof kChars - 1)];
        // O_EXCL makes the open fail when the name exists, even as a link, so another writer's
        // file is never opened here.
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a taken name is worth another try; a missing folder or a full disk would fail the
        // same way each time.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}
}  // namespace

std::string LinkRefusal(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, not its target. A path that cannot be examined also yields
    // empty, leaving the caller's own open to report it.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
    return "a symbolic link, which the game neither follows nor replaces";
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string& error) {
    // O_NONBLOCK keeps a FIFO without a reader from stalling the open; O_NOFOLLOW turns a final
    // link into ELOOP.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    std::string why;
    struct stat st {};
    if (fd < 0) {
        // Copied first, since the lstat in LinkRefusal may overwrite errno.
        const int failure = errno;
        if (failure == ELOOP) why = LinkRefusal(path);  // else a loop of links further up
        if (why.empty()) why = std::strerror(failure);
    } else if (::fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        why = "not a regular file";
    else if (errno = 0; ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        why = errno ? std::strerror(errno) : "a short write";
    if (fd >= 0) ::close(fd);
    if (why.empty()) return true;
    error = "cannot append to " + path + ": " + why;
    return false;
}

void RemoveLeftoverTemps(const std::string& path, std::chrono::seconds olderThan) {
    std::error_code ec;
    // Made absolute so that a bare file name still has a parent folder to list.
    const fs::path file = fs::absolute(path, ec);
    if (ec) return;
    const std::string prefix = file.filename().string() + ".tmp";
    const auto before = fs::file_time_type::clock::now() - olderThan;
    for (auto it = fs::directory_iterator(file.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // Separate from ec, so trouble with one entry does not end the walk.
        std::error_code entry;
        if (!it->path().filename().string().starts_with(prefix) || !it->is_regular_file(entry)) continue;
        if (olderThan.count() > 0) {
            const auto written = it->last_write_time(entry);
            // With a limit of one minute, a file written 30 seconds ago stays and one written 90
            // seconds ago goes.
            if (entry || written > before) continue;  // of unknown age, or maybe a live writer's
        }
        fs::remove(it->path(), entry);
    }
}

std::string WriteTempBeside(const std::string& path, std::string_view bytes, mode_t mode, std::string& error) {
    std::string tmp;
    int fd = CreateUnique(path, mode, tmp);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return {};
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Taken before close; it has meaning only when ok is false.
    int failure = errno;
    // A late write error can surface at close, but an earlier failure keeps its own reason.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        error = tmp + ": " + std::strerror(failure);
        ::unlink(tmp.c_str());
        return {};
    }
    return tmp;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Checked before anything is created, as rename would replace the link itself.
    if (std::string why = LinkRefusal(path); !why.empty()) {
        error = "cannot write " + path + ": " + why;
        return false;
    }
    std::error_code ec;
    // The result is not examined: if the folder is still missing, creating the temporary file
    // fails and gives the reason.
    fs::create_directories(folder, ec);
    const std::string tmp = WriteTempBeside(path, bytes, 0644, error);
    if (tmp.empty()) {
        error = "cannot write " + error;
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // A live writer's temporary file is seconds old at most: older ones were left by writers
    // that were killed.
    RemoveLeftoverTemps(path, std::chrono::minutes(1));
    // Makes the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool synced = dir >= 0 && ::fsync(dir) == 0;
    // Holds the reason from open or fsync, whichever failed, before close can change it.
    const int failure = errno;
    if (dir >= 0) ::close(dir);
    if (!synced) {
        error = path + " was written but its folder could not be flushed to disk (" + std::strerror(failure) + ")";
        return false;
    }
    return true;
}

}  // namespace engine
