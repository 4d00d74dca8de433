/*
 * Registers a loader that fetches one text asset when asked and hands back a renamed copy, or null
 * if there is none.
 */
#include "content/LocalizationResources.h"

#include <memory>

#include "engine/io/Resources.h"

namespace content {

void RegisterLocalization() {
    engine::Resources::Register<engine::TextAsset>("Assetbundle/DataTable/Localization", [] {
        std::shared_ptr<engine::TextAsset> file = engine::Resources::Load<engine::TextAsset>("DataTable/Localization");
        if (!file) return std::shared_ptr<engine::TextAsset>();
        // A copy, so the new path does not overwrite the one on the loaded asset.
        auto alias = std::make_shared<engine::TextAsset>(*file);
        alias->path = "Assetbundle/DataTable/Localization";
        return alias;
    });
}

}  // namespace content
