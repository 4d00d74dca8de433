#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Prefab;
class UICenterOnChild;
class UITable;
class UITweener;
}  // namespace engine

namespace game {

// The stage list: pages of 20 entries, the stages up to the last unlocked one enabled, that one
// marked, and the list centred on its page when shown.
class SelectStage : public engine::Behaviour {
public:
    static constexpr int kStagesPerPage = 20;
    static constexpr int kLastStage = 100;

    std::vector<engine::UITable*> tables;  // one per page
    engine::UICenterOnChild* centerOnChild = nullptr;
    std::shared_ptr<engine::Prefab> stagePrefab;  // one entry, carrying a StageButton
    engine::UITweener *startTween1 = nullptr, *startTween2 = nullptr;
    int lastPage = 0;
    bool built = false;
    // Run by ClosePopup, so the screen that opened the list can show itself again.
    std::function<void()> onClose;

    SelectStage() { wantsUpdate_ = false; }

    // Creates the entries (once).
    void Build();
    void OnEnable() override;

    void PlayStage(int grade);
    void ClosePopup();

    const engine::MessageTable* Messages() const override;

private:
    engine::Routine CenterNextFrame();
};

}  // namespace game
