/*
 * Checks the stage list popup through the objects its prefab builds. Stored progress goes in
 * first, the popup is then instantiated and given two frames to centre, and the tests read which
 * entries are open, which page is shown and what the buttons do. Input is sent through the touch
 * dispatcher or straight to the buttons, so the page turns run without a real pointer. Pages count
 * from 0 in the code and from 1 in the label.
 */
#include <functional>
#include <string>

#include <fmt/format.h>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "game/flow/SelectStage.h"
#include "game/flow/StageButton.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/SecurityPlayerPrefs.h"
#include "game/popups/PopupManager.h"
#include "tests/game/flow/FlowFixture.h"

namespace flow_test {
namespace {

using game::SelectStage;

class SelectStageTest : public FlowTest {
protected:
    // The list as the result popup opens it, for a stored "LastOpenStage".
    SelectStage* OpenList(int stored) {
        // The value has to be stored before the prefab is instantiated, as the list takes its open
        // entries and its page from it.
        game::SecurityPlayerPrefs::SetInt(game::PrefsKey::LastOpenStage, stored);
        auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup SelectStageInStage");
        engine::GameObject* root = prefab->Instantiate();
        root->SetActive(true);
        Step(1.0 / 60.0, 2);  // centred one frame after it is shown
        return root->GetComponentInChildren<SelectStage>();
    }
    static game::StageButton* Entry(SelectStage* list, int n) {
        // Stages count from 1 and pages from 0: with 20 stages a page, stage 20 gives 19 / 20 = 0
        // and stage 21 gives 20 / 20 = 1. Entries are found by their three-digit name, such as
        // "021", and a missing one gives null.
        const int page = (n - 1) / SelectStage::kStagesPerPage;
        engine::Transform* t = list->tables[size_t(page)]->transform()->Find(fmt::format("{:03}", n));
        return t ? t->gameObject()->GetComponent<game::StageButton>() : nullptr;
    }
};

// Stages up to the last unlocked one are open, that one is marked, and the list centres on its page;
// stored values outside 1..101 read as the nearest valid one.
TEST_F(SelectStageTest, EntriesUnlockUpToTheStoredStageAndTheListCentresOnItsPage) {
    // The pairs 20 and 21 sit on either side of a page break. A stored 101 is valid but has no
    // entry of its own, so 100 is marked, and 9999 ends up there too.
    struct Case {
        int stored;
        int last;  // the stage marked as the last open one
    } cases[] = {{1, 1}, {20, 20}, {21, 21}, {37, 37}, {100, 100}, {101, 100}, {0, 1}, {-5, 1}, {9999, 100}};
    const glm::vec4 red(1.0f, 0.25f, 0.25f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SelectStage* list = OpenList(c.stored);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->tables.size(), 5u);
        int open = 0;
        for (int n = 1; n <= 100; ++n) {
            game::StageButton* e = Entry(list, n);
            ASSERT_NE(e, nullptr) << n;
            EXPECT_EQ(e->grade->text(), std::to_string(n));
            open += e->button->isEnabled() ? 1 : 0;
            EXPECT_EQ(e->button->isEnabled(), n <= c.last) << n;
            EXPECT_EQ(e->grade->color == red, n == c.last) << n;
        }
        EXPECT_EQ(open, c.last);
        // Entry 100 closes the list, and its line object stays off whatever stage is stored.
        EXPECT_FALSE(Entry(list, 100)->line->gameObject()->activeSelf());
        const int page = (c.last - 1) / 20;
        EXPECT_EQ(list->lastPage, page);
        // The centred object is the page that holds the table, not the table itself.
        EXPECT_EQ(list->centerOnChild->centeredObject(),
                  list->tables[size_t(page)]->transform()->parent()->gameObject());
        // Each case opens its own popup, so the old one is destroyed and given a frame before the
        // next is built.
        engine::Object::Destroy(list->transform()->root()->gameObject());
        Step();
    }
}

// The pages turn by the wheel anywhere over the window, by the arrows and by a drag that starts
// on blank space between the entries, and the list says which page it shows.
TEST_F(SelectStageTest, PagesTurnByWheelArrowsAndDragAnywhereAndTheListShowsItsPage) {
    engine::GameObject* uiRoot = engine::GameObject::Create("UI Root");
    uiRoot->AddComponent<engine::UIRoot>()->activeHeight = 720;
    // Stage 45 lies on page (45 - 1) / 20 = 2, which the label shows as "3 / 5".
    game::SecurityPlayerPrefs::SetInt(game::PrefsKey::LastOpenStage, 45);
    engine::GameObject* popup = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup SelectStageInStage")
                                    ->Instantiate(uiRoot->transform());
    popup->SetActive(true);
    Step(1.0 / 60.0, 2);
    auto* list = popup->GetComponentInChildren<SelectStage>();
    ASSERT_NE(list, nullptr);
    // Lets a page turn come to rest, so that each step starts from a still list.
    auto settle = [&] { RunFor(1.5); };
    settle();
    EXPECT_EQ(list->shownPage(), 2);
    EXPECT_EQ(list->pageLabel->text(), "3 / 5");

    const auto* root = uiRoot->GetComponent<engine::UIRoot>();
    const engine::UIRect area =
        list->transform()->Find("DragArea")->gameObject()->GetComponent<engine::UIWidget>()->ScreenRect(*root);
    // Blank space: the window's centre column between two rows of entries is not a button.
    const glm::vec2 blank{area.x + area.width * 0.5f, area.y + 6.0f};
    // If this point hit an entry instead, the wheel and drag steps below would no longer test
    // blank space.
    ASSERT_EQ(engine::UITouchDispatcher::Raycast(blank)->gameObject()->name, "DragArea");

    const struct {
        const char* how;
        std::function<void()> act;
        int page;
    } steps[] = {
        {"wheel down", [&] { engine::UITouchDispatcher::Scroll(blank, -1); }, 3},
        {"wheel down at the end",
         [&] {
             // From page 3 the first notch reaches page 4, the last one, and the second must not
             // go past it.
             engine::UITouchDispatcher::Scroll(blank, -1);
             engine::UITouchDispatcher::Scroll(blank, -1);
         },
         4},
        {"wheel up", [&] { engine::UITouchDispatcher::Scroll(blank, 1); }, 3},
        {"previous arrow",
         [&] { list->transform()->Find("ButtonPagePrev")->gameObject()->GetComponent<engine::UIButton>()->onClick(); },
         2},
        {"next arrow",
         [&] { list->transform()->Find("ButtonPageNext")->gameObject()->GetComponent<engine::UIButton>()->onClick(); },
         3},
        {"drag to the right on blank space",
         [&] {
             engine::UITouchDispatcher::FingerDown(1, blank);
             // Ten moves of 40 units, one per frame, carry the finger 400 units to the right. The
             // content follows the finger, so the page before comes into view: 3 becomes 2.
             for (int i = 1; i <= 10; ++i) {
                 engine::UITouchDispatcher::FingerMove(1, blank + glm::vec2(float(i) * 40.0f, 0));
                 Step();
             }
             engine::UITouchDispatcher::FingerUp(1, blank + glm::vec2(400.0f, 0));
         },
         2},
    };
    // The steps build on each other, each starting from the page the one before left: 2, 3, 4, 3,
    // 2, 3, 2. Changing their order changes the expected pages.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.how);
        s.act();
        settle();
        EXPECT_EQ(list->shownPage(), s.page);
        EXPECT_EQ(list->pageLabel->text(), fmt::format("{} / 5", s.page + 1));
        EXPECT_EQ(list->prevPage->activeSelf(), s.page > 0);
        // An arrow is hidden when there is no page on its side, so page 4 has no next arrow.
        EXPECT_EQ(list->nextPage->activeSelf(), s.page < 4);
    }
}

TEST_F(SelectStageTest, ChoosingAnEntryStartsThatStageAndTheBackKeyClosesTheListInBattle) {
    LoadMain(1);
    SelectStage* list = OpenList(30);
    ASSERT_TRUE(game::PopupManager::instance->onBack);
    game::PopupManager::instance->onBack();
    // Checked through the hierarchy, so it holds whether the list itself or a parent was switched
    // off. The back handler must be gone as well, or a second press would act on a closed list.
    EXPECT_FALSE(list->gameObject()->activeInHierarchy());
    EXPECT_FALSE(game::PopupManager::instance->onBack);

    list->gameObject()->SetActive(true);
    // Both grades move to 12: the stage being played and the one the run started from.
    Entry(list, 12)->button->OnClick();
    EXPECT_EQ(game::Stage::nowStageGrade, 12);
    EXPECT_EQ(game::Stage::startStageGrade, 12);
    // A locked entry does nothing.
    Entry(list, 31)->button->OnClick();
    // Stage 31 is one past the stored 30. The click goes through the button's own OnClick, and the
    // grade must stay at the 12 chosen before.
    EXPECT_EQ(game::Stage::nowStageGrade, 12);
}

}  // namespace
}  // namespace flow_test
