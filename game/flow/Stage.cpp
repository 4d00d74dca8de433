#include "game/flow/Stage.h"

#include <string>

#include <fmt/core.h>

#include "engine/core/Prefab.h"
#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataTable.h"

namespace game {

namespace {

// A template the stage row names must exist: a typo in the table would otherwise leave a
// bare arena without a word.
void CreateTemplate(const std::string& path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) throw engine::ContentError(path, "the stage table names this template, but there is none");
    prefab->Instantiate();
}

}  // namespace

void Stage::Setup(int grade) {
    startStageGrade = grade;
    nowStageGrade = grade;
}

void Stage::Awake() {
    const DataTableStage* stages = DataTable::GetTable<DataTableStage>();
    nowStageRow = stages->GetRowByGrade(nowStageGrade);
    // Without its row the battle would end before it began, as if won.
    if (!nowStageRow) throw engine::ContentError(stages->filePath(), fmt::format("no row for stage {}", nowStageGrade));
    SettingMap();
}

void Stage::SettingMap() {
    const DataTableStage::Row* row = nowStageRow;
    if (!row) return;
    if (mapRound) mapRound->SetSharedMaterial(engine::Resources::Load<engine::Material>(GroundMaterialPath(*row)));
    CreateTemplate(RenderSettingsPath(*row));
    ForEachDecorationPath(*row, [](const std::string& path) { CreateTemplate(path); });
}

}  // namespace game
