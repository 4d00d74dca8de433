// Arbitrary stored text fed to the secure store's reads and the stored-list parsers: they
// must never crash, and a text that opens must be a true seal of what it opened to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/PlayerPrefs.h"
#include "game/persistence/LabListJson.h"
#include "game/persistence/SecureCodec.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/persistence/UserInfo.h"

using game::SecureCodec;
using game::SecurityPlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        // Keep the fuzzer's store in memory: it is never saved.
        setenv("TORVANE_DATA_DIR", "/nonexistent-torvane-fuzz", 1);
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto value = SecurityPlayerPrefs::OpenStored(text)) {
        if (!text.empty()) {
            // The digest held, so the text must be exactly what sealing the value gives
            // (up to the Base64 spelling of the same bytes).
            const SecureCodec& c = SecurityPlayerPrefs::codec();
            if (SecureCodec::Base64Decode(c.Seal(*value)) != SecureCodec::Base64Decode(text)) std::abort();
        }
    }
    (void)SecurityPlayerPrefs::Decrypt(text);
    (void)SecureCodec::Base64Decode(text);

    engine::PlayerPrefs::SetString(SecurityPlayerPrefs::StoredName("UpgradeInfo"), text);
    (void)SecurityPlayerPrefs::GetInt("UpgradeInfo", 1);
    (void)SecurityPlayerPrefs::GetLong("UpgradeInfo", 1);
    (void)SecurityPlayerPrefs::GetFloat("UpgradeInfo", 1.0f);
    (void)SecurityPlayerPrefs::GetString("UpgradeInfo");

    // The lists as they come out of the store, and as raw text.
    (void)game::LabListJson::ParseWeaponList(text);
    if (auto list = game::LabListJson::ParseUpgradeList(text)) (void)game::LabListJson::ToJson(*list);

    // The text as a genuine stored grade list: any grades must give defined stats.
    static const std::vector<int> hp = {100, 120, 140};
    static const std::vector<float> magnet = {2.0f, 2.25f, 2.5f}, speed = {1.0f, 1.015f, 1.03f};
    SecurityPlayerPrefs::SetString("UpgradeInfo", text);
    SecurityPlayerPrefs::SetString("SkillInfo", text);
    game::UserInfo::instance().SettingUpgrade(hp, magnet, speed);
    return 0;
}
