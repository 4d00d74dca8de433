/*
 * Formats balances for labels, with full grouped digits for small amounts and a shortened K or M
 * form for large gold.
 */
#include "game/persistence/LabLabelFormat.h"

#include "game/persistence/UserInfo.h"

namespace game {

std::string LabLabelFormat::N0(int64_t value) {
    // Work on the magnitude as unsigned so the smallest long has one too.
    uint64_t mag = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string digits = std::to_string(mag);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out += '-';
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before
        // the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string LabLabelFormat::Gold(int64_t value) {
    // Shortening cuts off rather than rounds: 999,999 stays in full, while 1,999,999 becomes
    // 1999K.
    if (value < 1000000) return N0(value);
    if (value < 1000000000) return std::to_string(value / 1000) + "K";
    return std::to_string(value / 1000000) + "M";
}

std::string LabLabelFormat::LuckyBox(int count) {
    return std::to_string(count) + "/" + std::to_string(UserInfo::LUCKYBOX_MAX);
}

}  // namespace game
