#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "game/common/RunState.h"
#include "game/data/DataTableStage.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// Which stage is played, and the dressing of the battle scene for it: ground, lighting and
// decorations all come from the stage's row.
class Stage : public engine::Behaviour {
public:
    static constexpr int kEndlessGrade = DataTableStage::kEndlessGrade;

    static inline int& startStageGrade = RunState::Current().startStageGrade;
    static inline int& nowStageGrade = RunState::Current().nowStageGrade;  // 1-100 stages, 101 the endless mode
    static inline const DataTableStage::Row*& nowStageRow = RunState::Current().nowStageRow;

    engine::MeshRenderer* mapRound = nullptr;  // the arena's ground

    Stage() { wantsUpdate_ = false; }

    // The stage list's choice.
    static void Setup(int startStageGrade);

    // What a stage row dresses the arena with: the ground material, the render-settings
    // template and the decoration templates (those not "none"), as resource paths.
    static std::string GroundMaterialPath(const DataTableStage::Row& row) {
        return "Assetbundle/Level/" + row.ground_material();
    }
    static std::string RenderSettingsPath(const DataTableStage::Row& row) {
        return "RenderSettings/" + row.renderset();
    }
    template <class F>
    static void ForEachDecorationPath(const DataTableStage::Row& row, F&& f) {
        for (const std::string* deco :
             {&row.StageObstacle(), &row.StagedecoGround(), &row.StageBarricade(), &row.StagedecoOut()})
            if (*deco != "none") f("Assetbundle/Level/" + *deco);
    }

    void Awake() override;
    void SettingMap();
};

}  // namespace game
