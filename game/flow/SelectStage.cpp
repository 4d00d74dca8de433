/*
 * Fills the stage pages once, then on each showing replays the tweens, centres the last opened
 * stage's page and hands focus and page turning to the navigation. Build has to run first in
 * OnEnable, because it finds the page and button the later steps use. Page turns go to the
 * scroller, whose onCenter callback updates the page number and arrows. The list is left either by
 * playing a stage, which loads the battle scene, or by ClosePopup, which returns to the opener.
 */
#include "game/flow/SelectStage.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITweener.h"
#include "game/flow/MainMenu.h"
#include "game/flow/Stage.h"
#include "game/flow/StageButton.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/popups/PopupManager.h"

namespace game {

void SelectStage::Build() {
    // The flag is set only once a prefab is there, so a call made before that leaves a later one
    // free to build.
    if (built || !stagePrefab) return;
    built = true;
    // The stored value can be 101; capped to 100, the last entry still matches and gets its mark,
    // page and focus.
    const int last = std::min(MainMenu::StoredLastOpenStage(), kLastStage);
    const glm::vec4 red(1.0f, 0.25f, 0.25f, 1.0f);
    for (int p = 0; p < int(tables.size()); ++p) {
        engine::UITable* page = tables[size_t(p)];
        if (!page) continue;
        for (int i = 0; i < kStagesPerPage; ++i) {
            // Numbers run on across pages: the fifth entry (i = 4) of the third page (p = 2) is 20
            // * 2 + 4 + 1 = 45.
            const int n = kStagesPerPage * p + i + 1;
            engine::GameObject* entry = stagePrefab->Instantiate(page->transform());
            entry->transform()->localScale = glm::vec3(1.0f);
            entry->name = fmt::format("{:03}", n);
            auto* sb = entry->GetComponent<StageButton>();
            if (!sb) continue;
            if (sb->grade) sb->grade->SetText(std::to_string(n));
            if (sb->button) {
                engine::Ref<SelectStage> self(this);
                sb->button->onClick.Add([self, n] {
                    if (self) self->PlayStage(n);
                });
                sb->button->SetIsEnabled(n <= last);
            }
            if (n <= last) {
                if (sb->line) sb->line->color = glm::vec4(1.0f);
                if (n == last) {
                    if (sb->grade) sb->grade->color = red;
                    lastPage = p;
                    if (sb->button) lastStageButton_ = sb->button->gameObject();
                }
            }
            if (n == kLastStage && sb->line) sb->line->gameObject()->SetActive(false);
        }
        page->Reposition();
    }
}

void SelectStage::OnEnable() {
    Build();
    // Set only while empty, so showing the list again keeps the handler already in place.
    if (centerOnChild && !centerOnChild->onCenter) {
        engine::Ref<SelectStage> self(this);
        centerOnChild->onCenter = [self](engine::GameObject* page) {
            if (self) self->ShowPageNumber(page);
        };
    }
    for (engine::UITweener* t : {startTween1, startTween2}) {
        if (!t) continue;
        t->ResetToBeginning();
        t->PlayForward();
    }
    StartRoutine(CenterNextFrame());
    // Keys and gamepads start on the last stage opened; Tab and the shoulders turn the pages.
    engine::UINavigation::Prefer(lastStageButton_.Get());
    engine::Ref<SelectStage> pager(this);
    engine::UINavigation::SetPager(gameObject(), [pager](int step) {
        if (pager) pager->TurnPage(step);
    });
    if (engine::SceneManager::GetActiveScene().name == "Main")
        if (PopupManager* popups = PopupManager::instance) popups->onBack = [this] { ClosePopup(); };
}

engine::Routine SelectStage::CenterNextFrame() {
    co_await engine::NextFrame{};
    // With no tables, lastPage 0 is not below size 0, so this also covers an empty list.
    if (!centerOnChild || lastPage >= int(tables.size()) || !tables[size_t(lastPage)]) co_return;
    // The scroller centres its own children: the one holding the page's table.
    engine::Transform* page = tables[size_t(lastPage)]->transform();
    while (page->parent() && page->parent() != centerOnChild->transform()) page = page->parent();
    centerOnChild->CenterOn(page);
}

void SelectStage::ShowPageNumber(engine::GameObject* centred) {
    // A null page matches nothing, so the previous page number stays and is shown again.
    for (size_t p = 0; p < tables.size(); ++p)
        if (tables[p] && centred && tables[p]->transform()->IsChildOf(centred->transform())) shownPage_ = int(p);
    if (pageLabel) pageLabel->SetText(fmt::format("{} / {}", shownPage_ + 1, tables.size()));
    if (prevPage) prevPage->SetActive(shownPage_ > 0);
    if (nextPage) nextPage->SetActive(shownPage_ + 1 < int(tables.size()));
}

void SelectStage::TurnPage(int direction) {
    // shownPage_ is left alone here; ShowPageNumber sets it when the scroller reports the centred
    // page.
    if (centerOnChild) centerOnChild->Step(direction);
}

void SelectStage::PlayStage(int grade) {
    // The grade must be stored before the load, since Stage::Awake looks up its row by it.
    Stage::Setup(grade);
    MainMenu::DestroyMenuMusic();
    TorvaneSceneManager::LoadSceneAsync("Main");
}

void SelectStage::ClosePopup() {
    gameObject()->SetActive(false);
    // Cleared before onClose runs, so a back handler the opener sets there is kept.
    if (PopupManager* popups = PopupManager::instance) popups->onBack = nullptr;
    engine::CallFromCopy(onClose);  // the opener may set up the list again
}

const engine::MessageTable* SelectStage::Messages() const {
    static const auto table = engine::MessageTable::Of<SelectStage>({
        {"ClosePopup", &SelectStage::ClosePopup},
    });
    return &table;
}

}  // namespace game
