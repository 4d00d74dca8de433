// Arbitrary bytes as the stored notification list: it is read, partly read or refused, never a
// crash. The entries it keeps must write out and read back the same, with nothing broken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/LocalNotifications.h"

using engine::LocalNotifications;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<LocalNotifications::Entry> entries, again;
    size_t broken = 0;
    if (!LocalNotifications::ParseList(text, entries, broken)) {
        if (!entries.empty()) std::abort();  // a refused list keeps nothing
        return 0;
    }
    const std::string written = LocalNotifications::ListText(entries);
    if (!LocalNotifications::ParseList(written, again, broken) || broken != 0 || again != entries) std::abort();
    return 0;
}
