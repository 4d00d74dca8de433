// Arbitrary bytes as each JSON content file: the input map, the secure store's settings, an
// animation controller, override or clip, a stored arrangement of the battle buttons. Each may
// refuse the text, naming it, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/io/Resources.h"
#include "engine/platform/InputMap.h"
#include "fuzz/FuzzContent.h"
#include "game/persistence/HudArrangement.h"
#include "game/persistence/SecureStoreConfig.h"

using fuzz::Tolerate;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto text = fuzz::BytesAsText(data, size);

    std::string error;
    (void)engine::InputMap::Parse(text->text, error);
    Tolerate([&] { game::SecureStoreConfig::Parse(text->text, "config/secure-store.json"); });
    // Whatever an arrangement keeps of the text, it stores and reads back as it is.
    const game::HudArrangement arranged = game::HudArrangement::Parse(text->text);
    if (!(game::HudArrangement::Parse(arranged.ToJson()) == arranged)) std::abort();

    // The same text as the file itself, as the base of an override and as a clip it names,
    // so overrides of themselves and clips by path are read too.
    engine::Resources::Clear();
    for (const char* path : {"Anim/Fuzz", "Anim/Base", "Anim/Clip"})
        engine::Resources::Register<engine::TextAsset>(path, [text] { return text; });
    Tolerate([] { engine::CheckAnimationFile("Anim/Fuzz"); });

    const nlohmann::json j = nlohmann::json::parse(text->text, nullptr, false);
    if (!j.is_discarded()) {
        Tolerate([&] { engine::AnimatorController::FromJson(j, "Anim/Fuzz.json"); });
        Tolerate([&] { engine::AnimatorOverrideController::FromJson(j, "Anim/Fuzz.json"); });
        Tolerate([&] { engine::AnimationClip::FromJson(j, "Fuzz", "Anim/Fuzz.json"); });
    }
    return 0;
}
