#include "game/bot/ReplayFile.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/core.h>

#include "engine/io/AtomicFile.h"
#include "game/bot/RunHash.h"
// Generated in the build folder on every build (scripts/BuildId.cmake): TORVANE_BUILD_ID.
#include "TorvaneBuildId.h"

namespace game {

namespace {
constexpr unsigned kFire = 1, kZoom = 2, kReload = 4, kJump = 8, kKick = 16, kToggle = 32, kRocket = 64,
                   kStim = 128, kBack = 256;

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

bool ParseFrame(const std::string& line, PlayerOps& o) {
    char button[32] = {};
    unsigned flags = 0;
    int away = 0;
    if (std::sscanf(line.c_str(), "%a %a %a %a %x %31s %d", &o.move.x, &o.move.y, &o.look.x, &o.look.y, &flags,
                    button, &away) != 7 ||
        flags > 0x1FF || away < 0)
        return false;
    SetFlags(o, flags);
    o.awaySeconds = away;
    o.SetButton(std::string_view(button) == "-" ? "" : button);
    return true;
}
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

bool ReplayFile::Parse(const std::string& text, std::string& error) {
    const size_t at = text.rfind("checksum ");
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) {
        error = "it has no checksum line (cut short?)";
        return false;
    }
    std::string stored = text.substr(at + 9);
    while (!stored.empty() && (stored.back() == '\n' || stored.back() == '\r')) stored.pop_back();
    if (stored != Checksum(std::string_view(text).substr(0, at))) {
        error = "its checksum does not match its content (edited or damaged)";
        return false;
    }
    std::istringstream in(text.substr(0, at));
    std::string line, word;
    size_t count = 0;
    if (!std::getline(in, line) || line != kMagic) {
        error = "it is not a Torvane replay";
        return false;
    }
    auto field = [&](const char* name, auto&& read) {
        if (!std::getline(in, line)) return false;
        std::istringstream f(line);
        return (f >> word) && word == name && read(f);
    };
    const bool header =
        field("build", [&](std::istream& f) { return bool(f >> build); }) &&
        field("seed", [&](std::istream& f) { return bool(f >> setup.seed); }) &&
        field("clock", [&](std::istream& f) { return bool(f >> setup.clock); }) &&
        field("stages", [&](std::istream& f) { return bool(f >> setup.fromStage >> setup.toStage); }) &&
        field("skill", [&](std::istream& f) { return bool(f >> setup.skill); }) &&
        field("endless", [&](std::istream& f) {
            std::string v;
            if (!(f >> v)) return false;
            setup.endlessMinutes = std::strtod(v.c_str(), nullptr);
            return true;
        }) &&
        field("frames", [&](std::istream& f) { return bool(f >> count); });
    if (!header) {
        error = "its header is broken";
        return false;
    }
    if (build != BuildId()) {
        error = fmt::format("it was recorded by build {}, this is build {}", build, BuildId());
        return false;
    }
    frames.clear();
    frames.reserve(count);
    while (std::getline(in, line)) {
        PlayerOps o;
        if (!ParseFrame(line, o)) {
            error = fmt::format("frame {} is broken", frames.size() + 1);
            return false;
        }
        frames.push_back(o);
    }
    if (frames.size() != count) {
        error = fmt::format("it holds {} frames of the {} it announces", frames.size(), count);
        return false;
    }
    return true;
}

bool ReplayFile::Write(const std::string& path, std::string& error) const {
    if (engine::WriteFileAtomically(path, Text(), error)) return true;
    error = fmt::format("the replay was not recorded: {}", error);
    return false;
}

bool ReplayFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read the replay {}", path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), error)) {
        error = fmt::format("the replay {} is refused: {}", path, error);
        return false;
    }
    return true;
}

const char* BuildId() { return TORVANE_BUILD_ID; }

}  // namespace game
