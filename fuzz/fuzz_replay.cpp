// Arbitrary bytes as a replay file: it must be read or refused with a reason, never crash,
// hang or allocate what the header announces. The bytes go in as they are, and again with
// this build's name and a correct checksum in place, so the header and frame parsers behind
// the checksum are reached. A replay it reads must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/core.h>

#include "game/bot/ReplayFile.h"
#include "game/bot/RunHash.h"

namespace {
// The text as this build would seal it: the "build" line names this build, the checksum fits.
std::string Sealed(std::string_view bytes) {
    std::string text(bytes.substr(0, bytes.rfind("checksum ")));
    const size_t build = text.find("\nbuild ");
    if (build != std::string::npos) {
        const size_t end = text.find('\n', build + 1);
        text.replace(build + 7, (end == std::string::npos ? text.size() : end) - build - 7, game::BuildId());
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += fmt::format("checksum {:016x}\n", game::RunHash::Fnv1a(text));
    return text;
}

void ReadOrRefuse(std::string_view text) {
    game::ReplayFile replay;
    std::string error;
    if (!replay.Parse(text, error)) {
        if (error.empty()) std::abort();  // refused without a reason
        return;
    }
    if (!replay.setup.Fault().empty()) std::abort();
    const std::string written = replay.Text();
    game::ReplayFile again;
    if (!again.Parse(written, error) || again.Text() != written || again.frames != replay.frames) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadOrRefuse(bytes);
    ReadOrRefuse(Sealed(bytes));
    return 0;
}
