/*
 * Builds the paged stage list, the popup that wraps it, the button for one stage and the source of
 * the menu music. StageList does most of the work: it makes the SelectStage component, gives it
 * the button prefab and five empty tables, and wires the close button and the page arrows back to
 * it. Other code can put the list on an object of its own through StageList, while the popup
 * template calls it on a dimmed backdrop. The button prefab is found by name, so its template has
 * to be registered before a list is built.
 */
#include "content/templates/MenuTemplates.h"

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICenterOnChild.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "game/flow/SelectStage.h"
#include "game/flow/StageButton.h"

namespace content {

namespace {
using engine::GameObject;
using engine::UISprite;

// The page width is at once the clip width, the drag area's width and the grid's cell width. They
// must stay equal, so that exactly one page fills the window.
constexpr int kPageWidth = 760, kWindowHeight = 460;
constexpr glm::vec4 kLockedLine{0.35f, 0.35f, 0.4f, 1.0f};

// BuildStageButton names these three sprites or relies on their sizes only loosely: it draws
// "stage_button" at 84 x 84 and "stage_line" at 36 x 10, whatever size is defined here.
void DefineSprites() {
    const char* a = kit::kCommonAtlas;
    kit::DefineSprite(a, "stage_button", 96, 96);
    kit::DefineSprite(a, "stage_line", 48, 12);
    kit::DefineSprite(a, "lock", 64, 64);
}

// One entry: the round button with its number, and the line on to the next entry.
void BuildStageButton(GameObject& root) {
    auto* sb = root.AddComponent<game::StageButton>();
    sb->line = kit::Sprite(root, "line", "stage_line", {62, 0}, {36, 10}, 2, UISprite::Type::Simple);
    sb->line->color = kLockedLine;
    sb->image = kit::Sprite(root, "image", "stage_button", {0, 0}, {84, 84}, 3, UISprite::Type::Simple);
    // The image takes the pointer for the whole entry: the click through its UIButton, a drag
    // through its UIDragScrollView. The latter gets no scroll view here, as the template does not
    // know which list the entry will join.
    sb->image->raycastTarget = true;
    sb->button = sb->image->gameObject()->AddComponent<engine::UIButton>();
    sb->image->gameObject()->AddComponent<engine::UIDragScrollView>();
    sb->grade = kit::Label(*sb->image->gameObject(), "grade", {0, 0}, 80, 32, 4);
}

// Depth 11 goes to the list's panel, and the scroll window inside it takes 12.
void BuildStageListPopup(GameObject& root) {
    GameObject* centre = kit::Backdrop(root, 0.6f);
    StageList(*centre, 11);
    root.SetActive(false);  // the result popup shows it once it is placed
}

// A looping source at half volume that stays silent until something plays it.
void BuildMenuMusic(GameObject& root) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->clip = engine::Resources::Load<engine::AudioClip>("Sound/BGM/MainMenu");
    source->loop = true;
    source->volume = 0.5f;
    source->playOnAwake = false;  // the menu starts it once the music is in place
}
}  // namespace

// Uses two panel depths, `depth` for the frame and controls and `depth + 1` for the sliding pages,
// so a caller must keep both free. The returned component lives on the new "SelectStage" child and
// not on `root`.
game::SelectStage* StageList(GameObject& root, int depth) {
    GameObject* list = kit::Child(root, "SelectStage");
    list->AddComponent<engine::UIPanel>()->depth = depth;
    kit::Sprite(*list, "Frame", "popup_frame", {0, 0}, {kPageWidth + 80, kWindowHeight + 170}, 1);
    kit::Localized(kit::Label(*list, "Title", {0, kWindowHeight * 0.5f + 45}, 600, 40, 3), "SelectStage");
    auto* stages = list->AddComponent<game::SelectStage>();
    // This string must match the name given in RegisterMenuTemplates.
    stages->stagePrefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/StageButton");

    GameObject* window = kit::Child(*list, "Scroll View", {0, -10, 0});
    auto* panel = window->AddComponent<engine::UIPanel>();
    panel->depth = depth + 1;
    panel->clipping = engine::UIPanel::Clipping::SoftClip;
    // Clipping hides the neighbouring pages, which lie side by side at full page width.
    panel->baseClipRegion = {0, 0, kPageWidth, kWindowHeight};
    auto* scroll = window->AddComponent<engine::UIScrollView>();
    scroll->movement = engine::UIScrollView::Movement::Horizontal;
    // The whole window drags and takes the wheel, not only the stage buttons: an invisible
    // area under them that stays put while the pages slide.
    auto* dragArea = kit::Child(*list, "DragArea", {0, -10, 0})->AddComponent<engine::UIWidget>();
    dragArea->width = kPageWidth;
    dragArea->height = kWindowHeight;
    dragArea->depth = 2;
    dragArea->raycastTarget = true;
    dragArea->gameObject()->AddComponent<engine::UIDragScrollView>()->scrollView = scroll;
    GameObject* pages = kit::Child(*window, "Pages");
    // The number of pages is also written into the "1 / 5" text below; change both together.
    for (int p = 0; p < 5; ++p) {
        GameObject* page = kit::Child(*pages, "Page" + std::to_string(p + 1));
        // The table lays cells out from its top-left corner: five columns of 140 units fill 700 of the page.
        GameObject* cells = kit::Child(*page, "Table", {-350, kWindowHeight * 0.5f - 12, 0});
        auto* table = cells->AddComponent<engine::UITable>();
        table->columns = 5;
        table->padding = {8, 10};
        // Pushed in page order, so tables[0] belongs to "Page1".
        stages->tables.push_back(table);
    }
    auto* grid = pages->AddComponent<engine::UIGrid>();
    grid->cellWidth = kPageWidth;
    grid->cellHeight = kWindowHeight;
    // Called after the loop, when all five pages are there to be laid out, 760 units apart.
    grid->Reposition();
    stages->centerOnChild = pages->AddComponent<engine::UICenterOnChild>();

    auto* pop = list->AddComponent<engine::TweenScale>();
    pop->from = glm::vec3(0.9f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.2f;
    stages->startTween1 = pop;
    // The button callbacks below can outlive the list, so they hold this Ref and test it before
    // each call.
    engine::Ref<game::SelectStage> ref(stages);
    kit::Button(*list, "ButtonClose", {0, -kWindowHeight * 0.5f - 50}, "Close", [ref] {
        if (ref) ref->ClosePopup();
    });
    // Which page is shown, and arrows that turn them (the pages also turn by dragging and by
    // the wheel).
    stages->pageLabel =
        kit::Label(*list, "PageNumber", {-kPageWidth * 0.5f + 60, -kWindowHeight * 0.5f - 50}, 120, 28, 3);
    stages->pageLabel->SetText("1 / 5");
    // The arrows sit at -375 and 375 and are 44 wide, so their inner edges are at 353, just
    // outside the table's columns, which end at 350.
    const struct {
        const char* name;
        const char* arrow;
        float x;
        int direction;
    } arrows[] = {{"ButtonPagePrev", "\u2039", -kPageWidth * 0.5f + 5, -1},
                  {"ButtonPageNext", "\u203a", kPageWidth * 0.5f - 5, 1}};
    for (const auto& a : arrows) {
        engine::UISprite* s = kit::Sprite(*list, a.name, "button_flat", {a.x, -10}, {44, 88}, 4);
        // Copied into a local so that the callback owns its value; the array is gone when a click
        // comes.
        const int direction = a.direction;
        s->gameObject()->AddComponent<engine::UIButton>()->onClick.Add([ref, direction] {
            if (ref) ref->TurnPage(direction);
        });
        kit::Label(*s->gameObject(), "Label", {0, 4}, 40, 48, 5)->SetText(a.arrow);
        (direction < 0 ? stages->prevPage : stages->nextPage) = s->gameObject();
    }
    return stages;
}

// The stage button is registered ahead of the popup that loads it by name.
void RegisterMenuTemplates() {
    DefineSprites();
    kit::Template("Study_Prefabs/StageButton", BuildStageButton);
    kit::Template("Study_Prefabs/Popup SelectStageInStage", BuildStageListPopup);
    kit::Template("Study_Prefabs/_MainMenuBGM", BuildMenuMusic);
}

}  // namespace content
