#include "engine/io/PlayerPrefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PrefsFile.h"
#include "engine/io/RegularFile.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

using Value = PrefsFile::Value;

// A store is a few kilobytes; anything this big is not one.
constexpr size_t kMaxStoreBytes = size_t(16) << 20;

struct Store {
    bool loaded = false;
    bool readOnly = false;  // asked for by a support tool
    PlayerPrefs::LoadStatus status = PlayerPrefs::LoadStatus::NoFile;
    std::string refusal;  // why Save refuses (the file cannot be read, the folder is in use); empty when it may save
    int folderFd = -1;    // the data folder, locked while this process may write to it
    std::string folder;   // which folder folderFd is
    bool lockedAtLoad = false;  // the folder was held when the file was read (it existed then)
    int faults[3] = {};         // injected errno per PlayerPrefs::Step
    int faultAfter[3] = {};     // how many more of that step go through before the fault
    PrefsFile::Entries entries;
};
Store& S() {
    static Store s;
    return s;
}

int Fault(PlayerPrefs::Step step) {
    Store& s = S();
    const int i = int(step);
    if (s.faults[i] && s.faultAfter[i] > 0) {
        --s.faultAfter[i];
        return 0;
    }
    return s.faults[i];
}

void ReleaseFolder() {
    Store& s = S();
    if (s.folderFd >= 0) ::close(s.folderFd);
    s.folderFd = -1;
    s.folder.clear();
}

// Opens and locks the data folder for this process's saves. False when there is no such
// folder yet, or another game holds it (then refusal says so).
bool HoldFolder(const fs::path& folder) {
    Store& s = S();
    if (s.folderFd >= 0 && s.folder == folder.string()) return true;
    ReleaseFolder();
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            ::close(fd);
            s.refusal = "the data folder " + folder.string() + " is in use by another running game";
            log::Error("the data folder {} is in use by another running game; this one saves nothing", folder.string());
            return false;
        }
        // A file system without locks: save as before rather than not at all.
        log::Warning("could not lock the data folder {} ({}); another game on it could undo this one's saves",
                     folder.string(), std::strerror(errno));
    }
    s.folderFd = fd;
    s.folder = folder.string();
    return true;
}

// Moves a damaged store aside; while it stays in place the store must not save over it.
void SetAside(const fs::path& file, const std::string& damage) {
    fs::path aside = file;
    aside += ".damaged";
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = file;
        aside += ".damaged-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) {
        S().refusal = "the damaged preference store " + file.string() + " could not be moved aside";
        log::Error(
            "the preference store {} is damaged ({}) and could not be moved aside ({}); starting empty and "
            "saving nothing over it",
            file.string(), damage, ec.message());
    } else {
        log::Error("the preference store {} is damaged ({}); it was moved to {} and the game starts with an empty store",
                   file.string(), damage, aside.string());
    }
}

void EnsureLoaded() {
    Store& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.status = PlayerPrefs::LoadStatus::NoFile;
    s.refusal.clear();
    s.entries.clear();
    ReleaseFolder();  // the data folder may have changed
    const fs::path file = PlayerPrefs::FilePath();
    // Without the folder yet, the first save creates and locks it.
    const bool mayWrite = !s.readOnly && (HoldFolder(file.parent_path()) || s.refusal.empty());
    s.lockedAtLoad = s.folderFd >= 0;
    // A leftover new file means a save was cut short before its rename: the old file stands.
    // Only the holder of the folder's lock may clear them: another game's save could be under way.
    if (mayWrite && s.folderFd >= 0) RemoveLeftoverTemps(file.string(), std::chrono::seconds(0));

    RegularFile read = RegularFile::Read(file.string(), kMaxStoreBytes);
    // A link in the store's place (even one to nothing) is not the game's file: not saved over.
    if (std::string why = LinkRefusal(file.string()); !why.empty() && read.status != RegularFile::Status::Unreadable)
        read = RegularFile{RegularFile::Status::Unreadable, {}, why};
    if (int e = Fault(PlayerPrefs::Step::Read); e && read.status == RegularFile::Status::Read)
        read = RegularFile{RegularFile::Status::Unreadable, {}, std::strerror(e)};
    if (read.status == RegularFile::Status::Missing) return;
    if (read.status == RegularFile::Status::Unreadable) {
        // It may hold the player's progress: never write over it.
        s.status = PlayerPrefs::LoadStatus::Unreadable;
        s.refusal = "the preference store " + file.string() + " cannot be read (" + read.error + ")";
        log::Error("the preference store {} cannot be read: {}; it is left as it is and this run saves nothing",
                   file.string(), read.error);
        return;
    }
    if (read.status == RegularFile::Status::Read && PrefsFile::Parse(read.data, s.entries)) {
        s.status = PlayerPrefs::LoadStatus::Read;
        return;
    }
    s.entries.clear();
    s.status = PlayerPrefs::LoadStatus::Damaged;
    const std::string damage = read.status == RegularFile::Status::TooLarge
                                   ? "larger than " + std::to_string(kMaxStoreBytes >> 20) + " MiB"
                                   : "not a whole, unaltered store";
    if (mayWrite)
        SetAside(file, damage);
    else
        log::Error("the preference store {} is damaged ({}); reading it as empty", file.string(), damage);
}

// Writes the store to a new file of a name no other save uses; its path, or empty after saying why.
std::string WriteTemp() {
    const fs::path file = PlayerPrefs::FilePath();
    const std::string data = PrefsFile::Serialize(S().entries);
    if (data.size() > kMaxStoreBytes) {
        // Loading would refuse it as damaged.
        log::Error("the preference store {} would be {} bytes, too large to save; not saved", file.string(),
                   data.size());
        return {};
    }
    std::string error, tmp;
    if (int e = Fault(PlayerPrefs::Step::Write))
        error = file.string() + ": " + std::strerror(e);
    else
        tmp = WriteTempBeside(file.string(), data, 0600, error);
    if (tmp.empty()) log::Error("could not write the preference store {}", error);
    return tmp;
}

// Creates the data folder if need be and holds its lock for a write of `what`; false after
// saying why not.
bool HoldDataFolder(std::string_view what) {
    Store& s = S();
    const fs::path folder = fs::path(PlayerPrefs::FilePath()).parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        log::Error("could not create the data folder {}: {}; {} not saved", folder.string(), ec.message(), what);
        return false;
    }
    if (HoldFolder(folder)) {
        if (s.lockedAtLoad) return true;
        s.lockedAtLoad = true;
        // Read before the folder was there: another game may have made it and saved since,
        // and this one never read that store.
        const fs::path file = PlayerPrefs::FilePath();
        if (s.status != PlayerPrefs::LoadStatus::NoFile || !fs::exists(fs::symlink_status(file, ec))) return true;
        s.refusal = "the preference store " + file.string() + " was saved by another game while this one ran";
    }
    if (s.refusal.empty())
        log::Error("could not open the data folder {}: {}; {} not saved", folder.string(), std::strerror(errno), what);
    else
        log::Error("{} not saved: {}", what, s.refusal);
    return false;
}

// Whether this process may write the store now, after saying why not.
bool MaySave() {
    Store& s = S();
    if (s.readOnly) {
        log::Error("the preference store is open read-only; not saved");
        return false;
    }
    if (!s.refusal.empty()) {
        log::Error("progress not saved: {}", s.refusal);
        return false;
    }
    return HoldDataFolder("progress");
}
}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.dat"; }

void PlayerPrefs::Reload() {
    S().loaded = false;
    EnsureLoaded();
}

void PlayerPrefs::SetReadOnly(bool readOnly) { S().readOnly = readOnly; }

PlayerPrefs::LoadStatus PlayerPrefs::Status() {
    EnsureLoaded();
    return S().status;
}

void PlayerPrefs::FailForTest(Step step, int error, int after) {
    S().faults[int(step)] = error;
    S().faultAfter[int(step)] = after;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    EnsureLoaded();
    S().entries.insert_or_assign(std::string(key), Value(value));
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    S().entries.insert_or_assign(std::string(key), Value(value));
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    S().entries.insert_or_assign(std::string(key), Value(std::string(value)));
}

// A key read with another type than it was stored with reads as the default.
int PlayerPrefs::GetInt(std::string_view key, int def) {
    EnsureLoaded();
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return def;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    EnsureLoaded();
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return def;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    EnsureLoaded();
    auto it = S().entries.find(key);
    if (it == S().entries.end()) return std::string(def);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    EnsureLoaded();
    return S().entries.find(key) != S().entries.end();
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto it = S().entries.find(key);
    if (it != S().entries.end()) S().entries.erase(it);
}
void PlayerPrefs::DeleteAll() {
    EnsureLoaded();
    S().entries.clear();
}

// Another file of the folder is not the store: a store that cannot be read keeps only itself
// from being written over.
bool PlayerPrefs::MayWriteDataFolder(std::string_view what) {
    EnsureLoaded();
    if (S().readOnly) {
        log::Error("the preference store is open read-only; {} not saved", what);
        return false;
    }
    return HoldDataFolder(what);
}

bool PlayerPrefs::Save() {
    EnsureLoaded();
    if (!MaySave()) return false;
    const std::string tmp = WriteTemp();
    if (tmp.empty()) return false;
    const fs::path file = FilePath();
    // Planted since the load: refused as then.
    if (std::string why = LinkRefusal(file.string()); !why.empty()) {
        log::Error("could not replace the preference store {}: {}; not saved", file.string(), why);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        log::Error("could not replace the preference store {}: {}", file.string(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is durable only once the folder is on disk too.
    int error = Fault(Step::SyncFolder);
    if (!error && ::fsync(S().folderFd) != 0) error = errno;
    if (error) {
        log::Error(
            "the preference store {} was written but its folder could not be flushed to disk ({}); "
            "a power cut may undo this save",
            file.string(), std::strerror(error));
        return false;
    }
    return true;
}

std::string PlayerPrefs::WriteTempForTest() {
    EnsureLoaded();
    return MaySave() ? WriteTemp() : std::string();
}

size_t PlayerPrefs::Count() {
    EnsureLoaded();
    return S().entries.size();
}

PlayerPrefs::EntryView PlayerPrefs::At(size_t index) {
    EnsureLoaded();
    auto it = S().entries.begin();
    std::advance(it, index);
    EntryView v{it->first, 's', 0, 0.0f, {}};
    if (auto* i = std::get_if<int>(&it->second)) {
        v.kind = 'i';
        v.i = *i;
    } else if (auto* f = std::get_if<float>(&it->second)) {
        v.kind = 'f';
        v.f = *f;
    } else {
        v.s = std::get<std::string>(it->second);
    }
    return v;
}

}  // namespace engine
