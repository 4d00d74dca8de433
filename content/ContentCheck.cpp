#include "content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <fmt/core.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/io/ContentError.h"
#include "engine/io/ContentFiles.h"
#include "engine/io/ContentPaths.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableStage.h"
#include "game/flow/Stage.h"

namespace content {

std::vector<std::string> CheckStageTemplates() {
    std::vector<std::string> faults;
    std::set<std::string, std::less<>> reported;
    auto need = [&](bool found, int grade, std::string_view what, const std::string& path) {
        if (found || !reported.insert(path).second) return;
        faults.push_back(fmt::format("DataTable/stage.xml: stage {} names the {} \"{}\", but there is none", grade, what, path));
    };
    try {
        for (const auto& row : game::DataTable::GetTable<game::DataTableStage>()->GetRows<game::DataTableStage::Row>()) {
            const int grade = row.grade();
            const std::string ground = game::Stage::GroundMaterialPath(row);
            need(engine::Resources::Load<engine::Material>(ground) != nullptr, grade, "ground material", ground);
            const std::string renderSet = game::Stage::RenderSettingsPath(row);
            need(engine::Resources::Load<engine::Prefab>(renderSet) != nullptr, grade, "render settings", renderSet);
            game::Stage::ForEachDecorationPath(row, [&](const std::string& path) {
                need(engine::Resources::Load<engine::Prefab>(path) != nullptr, grade, "decoration", path);
            });
        }
    } catch (const engine::ContentError&) {
        // A stage table that does not load is the table check's to report.
    }
    if (!engine::Resources::Load<engine::Prefab>("Study_Prefabs/SpawnPoints_Normal"))
        faults.push_back("content: the spawn points \"Study_Prefabs/SpawnPoints_Normal\" are missing");
    return faults;
}

std::vector<std::string> CheckAnimationFiles(int& files) {
    std::vector<std::string> faults;
    files = 0;
    try {
        engine::ForEachContentFile("", ".json", [&](const std::string& path, const std::filesystem::path&) {
            if (engine::IsSettingsFile(path)) return;
            ++files;
            try {
                engine::CheckAnimationFile(path);
            } catch (const engine::ContentError& e) {
                faults.push_back(e.what());
            }
        });
    } catch (const engine::ContentError& e) {
        faults.push_back(e.what());  // a folder or file that cannot be read
    }
    std::sort(faults.begin(), faults.end());  // directory order is the file system's
    return faults;
}

}  // namespace content
