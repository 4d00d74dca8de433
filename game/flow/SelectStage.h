#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/common/StageListPopup.h"

namespace engine {
class GameObject;
class Prefab;
class UILabel;
class UICenterOnChild;
class UITable;
class UITweener;
}  // namespace engine

namespace game {

// The stage list: pages of 20 entries, the stages up to the last unlocked one enabled, that one
// marked, and the list centred on its page when shown.
class SelectStage : public StageListPopup {
public:
    static constexpr int kStagesPerPage = 20;
    static constexpr int kLastStage = 100;

    std::vector<engine::UITable*> tables;  // one per page
    engine::UICenterOnChild* centerOnChild = nullptr;
    engine::UILabel* pageLabel = nullptr;                         // "page / pages" of the page in the window
    engine::GameObject *prevPage = nullptr, *nextPage = nullptr;  // arrows, shown where they lead somewhere
    std::shared_ptr<engine::Prefab> stagePrefab;                  // one entry, carrying a StageButton
    engine::UITweener *startTween1 = nullptr, *startTween2 = nullptr;
    int lastPage = 0;
    bool built = false;
    // ClosePopup runs onClose, so the screen that opened the list can show itself again.

    SelectStage() { wantsUpdate_ = false; }

    // Creates the entries (once).
    void Build();
    void OnEnable() override;

    void PlayStage(int grade);
    void ClosePopup();
    // The arrows, the wheel and the keys' page turns: one page on (+1) or back (-1).
    void TurnPage(int direction);
    // The page in the window, from 0.
    int shownPage() const { return shownPage_; }

    const engine::MessageTable* Messages() const override;

private:
    engine::Routine CenterNextFrame();
    void ShowPageNumber(engine::GameObject* centred);

    int shownPage_ = 0;
    engine::Ref<engine::GameObject> lastStageButton_;  // where the focus starts
};

}  // namespace game
