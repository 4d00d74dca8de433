/*
 * Builds the popup in which touch buttons are moved and resized, and demo scenes that work it with
 * simulated fingers. Build hangs a battle HUD under the popup, hides the parts it does not need
 * and lays a touch sheet, the button frames and a resize corner over it, handing the editor
 * component the preview, frames and corner. The demo scenes load the same popup by its registered
 * path, then feed touches to it over several frames.
 */
#include "content/templates/HudEditTemplate.h"

#include <string>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "content/templates/HudTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "game/common/LocalTexts.h"
#include "game/hud/HudLayoutEditor.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/BalanceManager.h"
#include "game/popups/PopupManager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UISprite;
using Editor = game::HudLayoutEditor;

constexpr const char* kPath = "Study_Prefabs/Popup HudEdit";

engine::UILabel* Caption(GameObject& parent, const char* name, glm::vec2 at, int width, int size, const char* key) {
    engine::UILabel* l = kit::Localized(kit::Label(parent, name, at, width, size, 6), key);
    // With the height fixed at ten units over the font size (30 gives 40), a translated text too
    // long for the width is drawn smaller instead of growing into its neighbours.
    l->overflowMethod = engine::UILabel::Overflow::ShrinkContent;
    l->height = size + 10;
    return l;
}

void Build(GameObject& root) {
    kit::Backdrop(root, 0.9f);
    auto* editor = root.AddComponent<Editor>();

    // A battle HUD of the editor's own: only its buttons and the crosshair show.
    GameObject* preview = kit::Child(root, "Preview");
    preview->AddComponent<engine::UIPanel>();
    auto* hud = preview->AddComponent<game::InGameUIBase>();
    BuildHud(*preview, *hud);
    for (engine::Transform* child : preview->transform()->children()) {
        GameObject* go = child->gameObject();
        // The crosshair anchor is matched by the name BuildCombatWidgets gives it, so renaming it
        // there would hide the crosshair here. The loop only hides: the two kept panels stay
        // inactive, as BuildHud leaves them.
        const bool keep = go == hud->uiButtonPanel || go == hud->controlPanel || go->name == "CrossHairAnchor";
        if (!keep) go->SetActive(false);
    }
    editor->preview = hud;

    // Over it, the frames: a clear sheet under them takes every touch they leave, so nothing of
    // the preview (its look area above all) answers one.
    GameObject* layer = kit::Child(root, "Frames");
    editor->framePanel = layer->AddComponent<engine::UIPanel>();
    UISprite* sheet = kit::Sprite(*layer, "TouchSheet", "popup_dim", {0, 0}, {4096, 4096}, 0, UISprite::Type::Simple);
    sheet->color = {0, 0, 0, 0.01f};
    sheet->raycastTarget = true;
    // The index is the button's enum value, and HudEditShowcase finds the zoom frame by that same
    // value. Depths run from the sheet at 0 through the stick's frame at 1 and the others at 2 to
    // the corner at 4, so a button frame overlapping the stick's lies on top.
    for (size_t i = 0; i < Editor::kButtons; ++i) {
        const auto button = Editor::Button(i);
        UISprite* frame = kit::Sprite(*layer, "Frame" + std::string(game::HudArrangement::Name(button)), "zone_move",
                                      {0, 0}, {100, 100}, button == Editor::Button::Stick ? 1 : 2);
        frame->atlas = "HUD";
        frame->raycastTarget = true;
        editor->frames[i] = frame;
    }
    UISprite* corner = kit::Sprite(*layer, "ResizeCorner", "btn_disc", {0, 0}, {44, 44}, 4, UISprite::Type::Simple);
    corner->atlas = "HUD";
    corner->color = editor->selectedColor;
    corner->raycastTarget = true;
    editor->resizeCorner = corner;

    GameObject* top = kit::Anchor(*layer, engine::UIAnchor::Side::Top);
    editor->titleLabel = Caption(*top, "Title", {0, -40}, 760, 30, "HudEdit_Title");
    Caption(*top, "Hint", {0, -80}, 900, 22, "HudEdit_Hint")->color = {0.85f, 0.85f, 0.85f, 1.0f};
    engine::Ref<Editor> ref(editor);
    kit::Button(*top, "ButtonReset", {-120, -145}, "HudEdit_Reset", [ref] {
        if (ref) ref->OnClickReset();
    });
    kit::Button(*top, "ButtonDone", {120, -145}, "HudEdit_Done", [ref] {
        if (ref) ref->OnClickDone();
    });
}

// The edit mode as the options open it, with a finger that moves the zoom button up into the
// free space and then enlarges it by its corner.
class HudEditShowcase : public engine::Behaviour {
public:
    // Negative keeps the layout already chosen; 0 to 2 select the first to the third.
    int layout = -1;

    void Start() override { StartRoutine(Direct()); }

private:
    engine::Routine Direct() {
        // Written before the popup is created, so that it opens on the requested layout. The
        // setting is shared and stays changed after the demo.
        if (layout >= 0) game::BalanceManager::instance().nowUI = game::BalanceManager::CONTROL_UI(layout);
        GameObject* go = engine::Resources::Load<engine::Prefab>(kPath)->Instantiate();
        if (auto* popups = game::PopupManager::instance) popups->Push(go);
        auto* editor = go->GetComponent<Editor>();
        co_await engine::WaitForSeconds(0.3f);
        engine::UIWidget* frame = editor->frames[size_t(Editor::Button::Zoom)];
        const engine::UIRect r = frame->ScreenRect();
        glm::vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        engine::UITouchDispatcher::FingerDown(1, at);
        // Ten moves of (-8, 13) add up to 80 left and 130 up, one per frame, so the editor sees a
        // drag and not one jump.
        for (int step = 0; step < 10; ++step) {
            at += glm::vec2(-8.0f, 13.0f);
            engine::UITouchDispatcher::FingerMove(1, at);
            co_await engine::NextFrame{};
        }
        engine::UITouchDispatcher::FingerUp(1, at);
        // Leaves a frame between the release and the reading of the corner's rectangle, so the
        // second finger aims at where the corner sits after the move.
        co_await engine::NextFrame{};
        const engine::UIRect c = editor->resizeCorner->ScreenRect();
        glm::vec2 knob{c.x + c.width * 0.5f, c.y + c.height * 0.5f};
        engine::UITouchDispatcher::FingerDown(2, knob);
        for (int step = 0; step < 6; ++step) {
            knob += glm::vec2(3.0f, 3.0f);
            engine::UITouchDispatcher::FingerMove(2, knob);
            co_await engine::NextFrame{};
        }
        engine::UITouchDispatcher::FingerUp(2, knob);
    }
};

void BuildShowcase(int layout) {
    game::LoadLocalTexts();
    GameObject* uiRoot = GameObject::Create("UI Root");
    uiRoot->AddComponent<engine::UIRoot>()->activeHeight = 720;
    GameObject::Create("PopupManager", uiRoot->transform())->AddComponent<game::PopupManager>();
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>()->clearFlags = engine::Camera::ClearFlags::SolidColor;
    GameObject::Create("HudEditShowcase")->AddComponent<HudEditShowcase>()->layout = layout;
}

}  // namespace

void RegisterHudEditTemplate() {
    kit::Template(kPath, Build);
    engine::SceneManager::Register("HudEdit", [] { BuildShowcase(-1); });
    // Scene names count from one, layouts from zero: "HudEditUI3" passes 2.
    for (int layout = 0; layout < 3; ++layout)
        engine::SceneManager::Register("HudEditUI" + std::to_string(layout + 1), [layout] { BuildShowcase(layout); });
}

}  // namespace content
