#include "game/bot/ReplayFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>

#include <fmt/core.h>

#include "engine/io/AtomicFile.h"
#include "engine/io/RegularFile.h"
#include "game/bot/RunHash.h"
// Generated in the build folder on every build (scripts/BuildId.cmake): TORVANE_BUILD_ID.
#include "TorvaneBuildId.h"

namespace game {

namespace {
constexpr unsigned kFire = 1, kZoom = 2, kReload = 4, kJump = 8, kKick = 16, kToggle = 32, kRocket = 64, kStim = 128,
                   kBack = 256, kAllFlags = 0x1FF;
// The shortest frame line, "0x0p+0 0x0p+0 0x0p+0 0x0p+0 0 - 0\n": no more frames than this
// allows are made room for, whatever the header announces.
constexpr size_t kMinFrameBytes = 34;

unsigned Flags(const PlayerOps& o) {
    return (o.fire ? kFire : 0u) | (o.zoom ? kZoom : 0u) | (o.reload ? kReload : 0u) | (o.jump ? kJump : 0u) |
           (o.kick ? kKick : 0u) | (o.toggleWeapon ? kToggle : 0u) | (o.rocket ? kRocket : 0u) | (o.stim ? kStim : 0u) |
           (o.back ? kBack : 0u);
}

void SetFlags(PlayerOps& o, unsigned f) {
    o.fire = f & kFire;
    o.zoom = f & kZoom;
    o.reload = f & kReload;
    o.jump = f & kJump;
    o.kick = f & kKick;
    o.toggleWeapon = f & kToggle;
    o.rocket = f & kRocket;
    o.stim = f & kStim;
    o.back = f & kBack;
}

std::string Checksum(std::string_view body) { return fmt::format("{:016x}", RunHash::Fnv1a(body)); }

// The line's words between single blanks; false unless there are exactly N of them.
template <size_t N>
bool Words(std::string_view line, std::array<std::string_view, N>& out) {
    for (size_t i = 0; i < N; ++i) {
        const size_t blank = line.find(' ');
        out[i] = line.substr(0, blank);
        if (out[i].empty() || (blank == std::string_view::npos) != (i + 1 == N)) return false;
        line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
    }
    return true;
}

// A finite number as "{:a}" writes it ("0x1.8p+3", "-0x0p+0"), nothing else.
template <class T>
bool ParseHex(std::string_view s, T& out) {
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    if (s.size() < 3 || s[0] != '0' || s[1] != 'x' || !std::isxdigit(static_cast<unsigned char>(s[2]))) return false;
    s.remove_prefix(2);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::hex);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(out)) return false;
    if (negative) out = -out;
    return true;
}

// A button name as the game's objects have them: printable, no blank, and short enough to keep.
bool IsButton(std::string_view name) {
    if (name.size() >= PlayerOps{}.button.size()) return false;
    for (char c : name)
        if (c <= ' ' || c > '~') return false;
    return true;
}

bool ParseFrame(std::string_view line, PlayerOps& o) {
    std::array<std::string_view, 7> w;
    if (!Words(line, w) || !ParseHex(w[0], o.move.x) || !ParseHex(w[1], o.move.y) || !ParseHex(w[2], o.look.x) ||
        !ParseHex(w[3], o.look.y))
        return false;
    unsigned flags = 0;
    auto [p, ec] = std::from_chars(w[4].data(), w[4].data() + w[4].size(), flags, 16);
    if (ec != std::errc() || p != w[4].data() + w[4].size() || flags > kAllFlags) return false;
    if (w[5] != "-" && !IsButton(w[5])) return false;
    int32_t away = 0;
    if (!ParseNumber(w[6], away) || away < 0 || away > ReplayFile::kMaxAwaySeconds) return false;
    SetFlags(o, flags);
    o.awaySeconds = away;
    o.SetButton(w[5] == "-" ? "" : w[5]);
    return true;
}

// The text's lines one by one, each without its "\n".
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}
    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        const size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return true;
    }
    size_t left() const { return rest_.size(); }

private:
    std::string_view rest_;
};
}  // namespace

std::string ReplayFile::Text() const {
    std::string out = fmt::format("{}\nbuild {}\nseed {}\nclock {}\nstages {} {}\nskill {}\nendless {:a}\nframes {}\n",
                                  kMagic, build, setup.seed, setup.clock, setup.fromStage, setup.toStage, setup.skill,
                                  setup.endlessMinutes, frames.size());
    out.reserve(out.size() + frames.size() * 48);
    for (const PlayerOps& o : frames) {
        const std::string_view b = o.buttonName();
        out += fmt::format("{:a} {:a} {:a} {:a} {:x} {} {}\n", o.move.x, o.move.y, o.look.x, o.look.y, Flags(o),
                           b.empty() ? "-" : b, o.awaySeconds);
    }
    out += "checksum " + Checksum(out) + "\n";
    return out;
}

bool ReplayFile::Parse(std::string_view text, std::string& error) {
    const size_t at = text.rfind("checksum ");
    if (at == std::string_view::npos || (at > 0 && text[at - 1] != '\n')) {
        error = "it has no checksum line (cut short?)";
        return false;
    }
    std::string_view stored = text.substr(at + 9);
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.remove_suffix(1);
    const std::string_view body = text.substr(0, at);
    if (stored != Checksum(body)) {
        error = "its checksum does not match its content (edited or damaged)";
        return false;
    }
    Lines in(body);
    std::string_view line;
    if (!in.Next(line) || line != kMagic) {
        error = "it is not a Torvane replay";
        return false;
    }
    // Each header line is its name and as many values as Text() writes, nothing more.
    auto field = [&](std::string_view name, auto& values) {
        std::array<std::string_view, std::tuple_size_v<std::remove_reference_t<decltype(values)>> + 1> w;
        if (!in.Next(line) || !Words(line, w) || w[0] != name) return false;
        std::copy(w.begin() + 1, w.end(), values.begin());
        return true;
    };
    std::array<std::string_view, 1> buildWord, seed, clock, skill, endless, count;
    std::array<std::string_view, 2> stages;
    RunSetup s;
    int64_t announced = -1;
    const char* broken = nullptr;
    if (!field("build", buildWord))
        broken = "build";
    else if (!field("seed", seed) || !ParseNumber(seed[0], s.seed))
        broken = "seed";
    else if (!field("clock", clock))
        broken = "clock";
    else if (!field("stages", stages) || !ParseNumber(stages[0], s.fromStage) || !ParseNumber(stages[1], s.toStage))
        broken = "stages";
    else if (!field("skill", skill))
        broken = "skill";
    else if (!field("endless", endless) || !ParseHex(endless[0], s.endlessMinutes))
        broken = "endless";
    else if (!field("frames", count))
        broken = "frames";
    if (broken) {
        error = fmt::format("its header is broken at its \"{}\" line: \"{}\"", broken, line);
        return false;
    }
    s.clock = std::string(clock[0]);
    s.skill = std::string(skill[0]);
    if (std::string fault = s.Fault(); !fault.empty()) {
        error = "its header asks for a run the command line refuses: " + fault;
        return false;
    }
    if (!ParseNumber(count[0], announced) || announced < 0 || announced > kMaxFrames) {
        error = fmt::format("its frame count \"{}\" is not a count from 0 to {}, the most a run can have", count[0],
                            kMaxFrames);
        return false;
    }
    // The header is judged first, so a file that says something no run can be is refused for
    // that whichever build made it.
    if (buildWord[0] != BuildId()) {
        error = fmt::format("it was recorded by build {}, this is build {}", buildWord[0], BuildId());
        return false;
    }
    std::vector<PlayerOps> read;
    read.reserve(std::min(size_t(announced), in.left() / kMinFrameBytes));
    int64_t away = 0;
    while (in.Next(line)) {
        PlayerOps o;
        if (int64_t(read.size()) == announced) {
            error = fmt::format("it holds more frames than the {} it announces", announced);
            return false;
        }
        if (!ParseFrame(line, o)) {
            error = fmt::format("frame {} is broken", read.size() + 1);
            return false;
        }
        if ((away += o.awaySeconds) > kMaxAwayTotalSeconds) {
            error = fmt::format("frame {} takes the player away for more than {} seconds in all", read.size() + 1,
                                kMaxAwayTotalSeconds);
            return false;
        }
        read.push_back(o);
    }
    if (int64_t(read.size()) != announced) {
        error = fmt::format("it holds {} frames of the {} it announces", read.size(), announced);
        return false;
    }
    build = std::string(buildWord[0]);
    setup = std::move(s);
    frames = std::move(read);
    return true;
}

bool ReplayFile::Write(const std::string& path, std::string& error) const {
    if (engine::WriteFileAtomically(path, Text(), error)) return true;
    error = fmt::format("the replay was not recorded: {}", error);
    return false;
}

// Only a regular file, within the size of the longest run, is read: a FIFO or a device in its
// place would block or never end.
bool ReplayFile::Read(const std::string& path, std::string& error) {
    engine::RegularFile file = engine::RegularFile::Read(path, kMaxBytes);
    switch (file.status) {
        case engine::RegularFile::Status::Read: break;
        case engine::RegularFile::Status::Missing:
            error = fmt::format("cannot read the replay {}: there is no such file", path);
            return false;
        case engine::RegularFile::Status::Unreadable:
            error = fmt::format("cannot read the replay {}: {}", path, file.error);
            return false;
        case engine::RegularFile::Status::TooLarge:
            error = fmt::format("the replay {} is refused: it is larger than {} MiB, more than any run records", path,
                                kMaxBytes >> 20);
            return false;
    }
    if (!Parse(file.data, error)) {
        error = fmt::format("the replay {} is refused: {}", path, error);
        return false;
    }
    return true;
}

const char* BuildId() { return TORVANE_BUILD_ID; }

}  // namespace game
