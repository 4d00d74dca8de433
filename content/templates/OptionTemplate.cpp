/*
 * Builds the options popup in code: a UIBalance component on the root and, under it, a "Popup"
 * body with the controls in two columns. Build makes the sliders, lists and switches and stores
 * them in the UIBalance fields, where that component finds them. Buttons call back into UIBalance.
 * The body is left inactive, so a new instance starts closed.
 */
#include "content/templates/OptionTemplate.h"

#include <functional>
#include <string>

#include "content/templates/HudEditTemplate.h"
#include "content/templates/OptionAccessTemplate.h"
#include "content/kit/FormWidgets.h"
#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIToggle.h"
#include "game/controls/UIBalance.h"

namespace content {

namespace {

using engine::GameObject;

// Two columns of rows: a label on the left of each column, its control on the right.
constexpr float kLeftLabel = -370, kLeftControl = -120, kRightLabel = 130, kRightControl = 375;
// Controls are centred on their x: 220 wide at -120 spans -230 to -10, and at 375 spans 265 to
// 485, inside the frame's edge at 520.
constexpr int kLabelWidth = 230, kControlWidth = 220;

void RowLabel(GameObject& parent, const char* key, float x, float y) {
    // Labels hang from their top: half a line down centres them on the row.
    engine::UILabel* l = kit::Localized(kit::Label(parent, key, {x, y - 14}, kLabelWidth, 24, 3), key);
    // Shrinking keeps a long translation within 230 by 52, so it does not run into the control
    // beside it.
    l->overflowMethod = engine::UILabel::Overflow::ShrinkContent;
    l->height = 52;
}

// A flat button whose label shrinks its text to the face (the longer languages fit).
void FlatButton(GameObject& parent, std::string name, glm::vec2 at, glm::ivec2 size, const char* key,
                std::function<void()> onClick) {
    engine::UISprite* face = kit::Sprite(parent, std::move(name), "button_flat", at, size, 4);
    face->gameObject()->AddComponent<engine::UIButton>()->onClick.Add(std::move(onClick));
    // The text box leaves a margin inside the face: a button of 130 by 38 gets a label of 114 by
    // 30.
    engine::UILabel* label = kit::Localized(kit::Label(*face->gameObject(), "Label", {0, 0}, size.x - 16, 22, 5), key);
    label->overflowMethod = engine::UILabel::Overflow::ShrinkContent;
    label->height = size.y - 8;
}

// UIBalance goes on the root and not on the body, so switching the body off hides the popup
// without switching off the component.
void Build(GameObject& root) {
    auto* options = root.AddComponent<game::UIBalance>();
    GameObject* body = kit::Child(root, "Popup");
    options->popup = body;
    GameObject* centre = kit::Backdrop(*body, 0.6f);
    // The panel is used unchecked, so the body must already have one; keep this after Backdrop.
    body->GetComponent<engine::UIPanel>()->depth = 9;
    kit::Sprite(*centre, "Frame", "popup_frame", {0, 0}, {1040, 640}, 1);
    kit::Localized(kit::Label(*centre, "Title", {0, 275}, 600, 36, 3), "Options");
    engine::Ref<game::UIBalance> ref(options);
    // Turns a UIBalance member function into a click handler. The Ref is tested at each click, so
    // a click after the component is gone does nothing.
    auto call = [ref](void (game::UIBalance::*op)()) {
        return [ref, op] {
            if (ref) (ref.Get()->*op)();
        };
    };
    kit::Sprite(*centre, "Close", "button_close", {480, 280}, {64, 64}, 4, engine::UISprite::Type::Simple)
        ->gameObject()
        ->AddComponent<engine::UIButton>()
        ->onClick.Add(call(&game::UIBalance::ClosePopup));

    // Left column: how the view handles, and how the game draws.
    RowLabel(*centre, "Sensitivity", kLeftLabel, 190);
    options->rotateSpeed = kit::Slider(*centre, "RotateSpeed", {kLeftControl, 190}, kControlWidth, 3);
    RowLabel(*centre, "AimAssist", kLeftLabel, 110);
    options->aimAssist = kit::Slider(*centre, "AimAssist", {kLeftControl, 110}, kControlWidth, 3);
    RowLabel(*centre, "FrameRate", kLeftLabel, 30);
    options->frameSkip = kit::Slider(*centre, "FrameSkip", {kLeftControl, 38}, kControlWidth, 3);
    for (int i = 0; i < 3; ++i) {
        // Marks stand at the slider's left end, middle and right end: x is -230, -120 and -10 for
        // 30, 45 and 60.
        const float x = kLeftControl - float(kControlWidth) * 0.5f + float(i) * float(kControlWidth) * 0.5f;
        kit::Label(*centre, "Fps" + std::to_string(30 + 15 * i), {x, 6}, 60, 18, 3)->SetText(std::to_string(30 + 15 * i));
    }
    RowLabel(*centre, "Resolution", kLeftLabel, -60);
    options->resolution = kit::DropDown(*centre, "Resolution", {kLeftControl, -60}, kControlWidth, 3);
    RowLabel(*centre, "Language", kLeftLabel, -140);
    options->selectLanguage = kit::DropDown(*centre, "Language", {kLeftControl, -140}, kControlWidth, 3);
    RowLabel(*centre, "Option_UIScale", kLeftLabel, -196);
    options->uiScale = kit::Slider(*centre, "UIScale", {kLeftControl, -188}, kControlWidth, 3);
    for (int i = 0; i < game::UIBalance::kScaleSteps; ++i) {
        // Dividing by 3 suits four marks with three gaps: 75% at -230 up to 150% at -10. If
        // kScaleSteps changes, the divisor must change too, or the last mark misses the slider's
        // end.
        const float x = kLeftControl - float(kControlWidth) * 0.5f + float(i) * float(kControlWidth) / 3.0f;
        const std::string percent = std::to_string(75 + 25 * i) + "%";
        kit::Label(*centre, "Scale" + percent, {x, -212}, 60, 16, 3)->SetText(percent);
    }

    // Right column: the touch layout with its picture, then the switches.
    RowLabel(*centre, "Option_TouchLayout", kRightLabel, 190);
    options->controlUI = kit::DropDown(*centre, "ControlUI", {kRightControl, 190}, kControlWidth, 3);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "layout_UI" + std::to_string(i + 1);
        // The pictures share one spot, and index 0 holds layout_UI1. The ArrangeHud button lies
        // over their lower right corner, at depth 4 against 3 here.
        options->controlUI_Images[i] =
            kit::Sprite(*centre, name, name.c_str(), {250, 75}, {320, 180}, 3, engine::UISprite::Type::Simple)
                ->gameObject();
    }
    RowLabel(*centre, "AutoKick", kRightLabel, -60);
    options->autoKick = kit::Toggle(*centre, "AutoKick", {kRightControl, -60}, 3);
    RowLabel(*centre, "Flashshot", kRightLabel, -120);
    options->flashshot = kit::Toggle(*centre, "Flashshot", {kRightControl, -120}, 3);
    RowLabel(*centre, "ScreenEffect", kRightLabel, -180);
    options->screenEffect = kit::Toggle(*centre, "ScreenEffect", {kRightControl, -180}, 3);

    // The chosen layout's edit mode, on its picture; the crosshair, zoom and flash settings
    // under the left column.
    FlatButton(*centre, "ArrangeHud", {340, 2}, {130, 38}, "Option_ArrangeHud", call(&game::UIBalance::OpenHudEdit));
    FlatButton(*centre, "Accessibility", {-245, -191}, {350, 36}, "Option_Accessibility",
               call(&game::UIBalance::OpenAccessibility));

    // Bottom row. Resume and Exit are for a battle: SetupInGame shows them.
    engine::UILabel* controls = kit::Button(*centre, "ControlsButton", {-330, -255}, "Option_Controls",
                                            call(&game::UIBalance::OpenDesktopControls));
    // kit::Button returns the caption label, so the button's own object is the label's parent.
    options->controlsButton = controls->transform()->parent()->gameObject();
    engine::UILabel* resume =
        kit::Button(*body, "ResumeButton", {0, -255}, "Resume", call(&game::UIBalance::ClosePopup));
    resume->transform()->parent()->gameObject()->SetActive(false);
    engine::UILabel* exit = kit::Button(*body, "ExitButton", {330, -255}, "Exit", [] {});
    exit->transform()->parent()->gameObject()->SetActive(false);
    body->SetActive(false);
}

}  // namespace

void RegisterOptionTemplate() {
    kit::Template("Study_Prefabs/Popup Option", Build);
    // The popup's buttons open these two pages, so they are registered with it. The desktop
    // controls page has its own register function, which is not called here.
    RegisterOptionAccessTemplate();
    RegisterHudEditTemplate();
}

}  // namespace content
