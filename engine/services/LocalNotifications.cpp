#include "engine/services/LocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/RegularFile.h"
#include "engine/services/DesktopNotifier.h"

namespace engine {

namespace {
constexpr std::string_view kTitle = "Torvane";
// A list is a few entries; anything this big is not one.
constexpr size_t kMaxListBytes = size_t(1) << 20;

// Due times are stored in a file and compared in later runs, so they need wall time, not a clock
// that counts from start-up.
class SystemWallClock final : public Clock {
public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

const SystemWallClock& SystemClock() {
    static const SystemWallClock c;
    return c;
}

// One stored entry, or nothing when it is not a well-formed one.
bool ReadEntry(const nlohmann::json& j, LocalNotifications::Entry& e) {
    if (!j.is_object()) return false;
    auto key = j.find("key"), due = j.find("due"), message = j.find("message");
    if (key == j.end() || !key->is_string() || due == j.end() || !due->is_number_integer() || message == j.end() ||
        !message->is_string())
        return false;
    // A time past the largest signed one would wrap round to long ago.
    if (due->is_number_unsigned() && due->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) return false;
    e.key = key->get<std::string>();
    e.due = due->get<int64_t>();
    e.message = message->get<std::string>();
    return true;
}
}  // namespace

LocalNotifications& LocalNotifications::instance() {
    static LocalNotifications n;
    return n;
}

std::string LocalNotifications::FilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "notifications.json").string();
}

// Whole seconds, rounded down: at 1000.9 this gives 1000, so an entry set for 5 seconds falls due
// at 1005, 4.1 seconds later.
int64_t LocalNotifications::Now() const { return int64_t(std::floor((clock_ ? *clock_ : SystemClock()).Now())); }

// A damaged file costs the entries it garbles, never the game: what still reads is kept.
void LocalNotifications::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    entries_.clear();
    // Read without blocking (a FIFO in its place) and within a cap (a link to an endless device).
    RegularFile file = RegularFile::Read(FilePath(), kMaxListBytes);
    if (file.status == RegularFile::Status::Missing) return;
    if (file.status != RegularFile::Status::Read) {
        log::Error("the notification list {} cannot be read ({}); its entries are dropped", FilePath(),
                   file.status == RegularFile::Status::TooLarge ? "too large" : file.error);
        return;
    }
    size_t broken = 0;
    if (!ParseList(file.data, entries_, broken)) {
        log::Error("the notification list {} is damaged; its entries are dropped", FilePath());
        return;
    }
    if (broken) log::Error("{} damaged entries of the notification list {} were dropped", broken, FilePath());
}

bool LocalNotifications::ParseList(std::string_view text, std::vector<Entry>& out, size_t& broken) {
    out.clear();
    broken = 0;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array()) return false;
    for (const auto& item : j) {
        Entry e;
        if (ReadEntry(item, e))
            out.push_back(std::move(e));
        else
            ++broken;
    }
    return true;
}

std::string LocalNotifications::ListText(const std::vector<Entry>& entries) {
    nlohmann::json j = nlohmann::json::array();
    for (const Entry& e : entries) j.push_back({{"key", e.key}, {"due", e.due}, {"message", e.message}});
    return j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalNotifications::Save() {
    if (!PlayerPrefs::MayWriteDataFolder("the notification list")) return;
    std::string error;
    if (!WriteFileAtomically(FilePath(), ListText(entries_), error)) log::Error("notifications: {}", error);
}

// Safe to call after every change: Attach joins an engine once, and Detach does nothing when not
// joined. With no engine running, a later call has to join.
void LocalNotifications::Follow() {
    if (entries_.empty())
        hook_.Detach();
    else
        hook_.Attach();
}

void LocalNotifications::Init() {
    EnsureLoaded();
    ShowDue();
    // ShowDue returns early when nothing is due, so entries still waiting join the frame loop
    // here.
    Follow();
}

void LocalNotifications::Schedule(std::string_view key, int64_t seconds, std::string_view message) {
    EnsureLoaded();
    // A thousand years is later than any caller means, and keeps the sum far from overflowing.
    const int64_t due = Now() + std::clamp<int64_t>(seconds, 0, int64_t(1000) * 365 * 86400);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    // A new key is appended with a placeholder that the next lines fill; a known key keeps its
    // place in the list.
    if (it == entries_.end()) it = entries_.insert(entries_.end(), Entry{std::string(key), 0, {}});
    it->due = due;
    it->message = std::string(message);
    Save();
    Follow();
}

bool LocalNotifications::Cancel(std::string_view key) {
    EnsureLoaded();
    const size_t removed = std::erase_if(entries_, [&](const Entry& e) { return e.key == key; });
    if (removed) Save();
    Follow();
    return removed > 0;
}

void LocalNotifications::CancelAll() {
    EnsureLoaded();
    const bool had = !entries_.empty();
    entries_.clear();
    if (had) Save();
    Follow();
}

// Forgotten and saved before the sink sees them, so a sink that schedules or cancels works on
// the remaining list and nothing is shown twice.
void LocalNotifications::ShowDue() {
    EnsureLoaded();
    if (entries_.empty()) return;
    const int64_t now = Now();
    due_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->due <= now) {
            due_.push_back(std::move(*it));
            // erase returns the element after the removed one, so only the other branch advances.
            // Entries that stay keep their order.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    if (due_.empty()) return;
    Save();
    Follow();
    std::vector<Entry> shown;
    // The sink may call ShowDue again, which clears due_; looping over a local list keeps that
    // from invalidating this loop.
    shown.swap(due_);
    for (const Entry& e : shown) {
        if (sink_)
            sink_(kTitle, e.message);
        else
            DesktopNotifier::Show(kTitle, e.message);
    }
}

// The reference is to the live list, so later calls that schedule, cancel or show entries change
// what it holds.
const std::vector<LocalNotifications::Entry>& LocalNotifications::entries() {
    EnsureLoaded();
    return entries_;
}

void LocalNotifications::SetSink(Sink sink) { sink_ = std::move(sink); }
void LocalNotifications::SetWallClock(const Clock* clock) { clock_ = clock; }

// Clears memory without saving, so the file keeps its entries for the next load.
void LocalNotifications::Reset() {
    hook_.Detach();
    entries_.clear();
    loaded_ = false;
    sink_ = nullptr;
    clock_ = nullptr;
}

}  // namespace engine
