#pragma once
#include "engine/core/Behaviour.h"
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

    static inline int startStageGrade = 1;
    static inline int nowStageGrade = 1;  // 1-100 stages, 101 the endless mode
    static inline const DataTableStage::Row* nowStageRow = nullptr;

    engine::MeshRenderer* mapRound = nullptr;  // the arena's ground

    Stage() { wantsUpdate_ = false; }

    // The stage list's choice.
    static void Setup(int startStageGrade);

    void Awake() override;
    void SettingMap();
};

}  // namespace game
