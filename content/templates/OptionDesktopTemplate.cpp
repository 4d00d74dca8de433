/*
 * Builds the desktop options page: a table of key and gamepad bindings on the left, and mouse,
 * gamepad and full-screen settings on the right. The table has one row per action, taken from the
 * input system's action list, so names and text keys follow from the action's name. The helpers
 * return the labels that show values, and Build puts them into the page component, which has to
 * write the current bindings and settings into them. Every button calls back into that component
 * through a Ref that is tested first.
 */
#include "content/templates/OptionDesktopTemplate.h"

#include <string>

#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UILabel.h"
#include "game/controls/UIOptionDesktop.h"
#include "game/common/LocalTexts.h"

namespace content {

namespace {
using engine::GameObject;
using game::UIOptionDesktop;

// Row a lies at 216 - 32 * a, so row 3 is at 120. The 30-high buttons leave 2 units between rows.
constexpr float kRowTop = 216.0f, kRowStep = 32.0f;
constexpr int kRowFont = 20;

// A one-line label that shrinks its text to its width (longer languages fit the same row).
engine::UILabel* Line(GameObject& parent, std::string name, glm::vec2 at, int width, int fontSize,
                      const char* key = nullptr) {
    // The height follows the font size: a font of 20 gives 26, which fits inside a 30-high button.
    engine::UILabel* l = kit::Label(parent, std::move(name), at, width, fontSize, 3);
    l->overflowMethod = engine::UILabel::Overflow::ShrinkContent;
    l->height = fontSize + 6;
    // Without a key the label stays empty until someone sets its text.
    return key ? kit::Localized(l, key) : l;
}

// A button of any size whose label shows plain text (set later) or a text key. The rows are too
// low for the standard button's highlight band, which would run through the text: a flat face.
engine::UILabel* SmallButton(GameObject& parent, std::string name, glm::vec2 at, glm::ivec2 size,
                             std::function<void()> onClick, const char* key = nullptr) {
    engine::UISprite* s = kit::Sprite(parent, std::move(name), "button_flat", at, size, 2);
    s->gameObject()->AddComponent<engine::UIButton>()->onClick.Add(std::move(onClick));
    // Returns the label and not the button, as callers only need to change the text.
    return Line(*s->gameObject(), "Label", {0, 0}, size.x - 12, kRowFont, key);
}

// One stepped setting: its name, "-" and "+" around the value.
engine::UILabel* Stepper(GameObject& centre, const char* name, const char* key, float y,
                         const std::function<void(int)>& step) {
    // `y` is the middle of a two-line block: the name 18 above it, the controls 16 below. At y =
    // 220 these are 238 and 204. The column's centre, 400, is fixed here and in Switch.
    Line(centre, std::string(name) + "Name", {400, y + 18}, 360, 22, key);
    // Each button takes its own copy of `step`, which is only a reference to the caller's
    // function.
    SmallButton(centre, std::string(name) + "Less", {310, y - 16}, {56, 30}, [step] { step(-1); })->SetText("-");
    SmallButton(centre, std::string(name) + "More", {490, y - 16}, {56, 30}, [step] { step(1); })->SetText("+");
    return Line(centre, std::string(name) + "Value", {400, y - 16}, 110, 22);
}

// Laid out like Stepper, but the value itself is the button, and the returned label is the one on
// it.
engine::UILabel* Switch(GameObject& centre, const char* name, const char* key, float y, std::function<void()> flip) {
    Line(centre, std::string(name) + "Name", {400, y + 18}, 360, 22, key);
    return SmallButton(centre, name, {400, y - 16}, {160, 30}, std::move(flip));
}

// The component is added before any control, since the callbacks refer to it and the labels are
// stored in it.
void Build(GameObject& root) {
    GameObject* centre = kit::Backdrop(root, 0.6f);
    kit::Sprite(*centre, "Frame", "popup_frame", {0, 0}, {1200, 680}, 1);
    auto* page = root.AddComponent<UIOptionDesktop>();
    engine::Ref<UIOptionDesktop> ref(page);
    Line(*centre, "Title", {0, 300}, 800, 32, "OptionDesktop_Controls");
    Line(*centre, "KeyHeader", {-160, 250}, 230, 22, "OptionDesktop_KeyboardMouse");
    Line(*centre, "PadHeader", {60, 250}, 190, 22, "OptionDesktop_Gamepad");

    // The row number is also the GameAction value and the index into both label arrays, so these
    // must share one order and hold at least kRows entries.
    for (int a = 0; a < int(UIOptionDesktop::kRows); ++a) {
        // The action's name completes the text key, so a new action also needs an "OptionDesktop_"
        // text.
        const std::string op(engine::Input::ActionName(engine::GameAction(a)));
        // The reset button's top edge is at -230, which leaves room for 14 rows: the 14th is at
        // -200, while a 15th at -232 would run into it.
        const float y = kRowTop - float(a) * kRowStep;
        Line(*centre, op + "Name", {-440, y}, 250, kRowFont, ("OptionDesktop_" + op).c_str());
        // `a` is captured by value, so each button keeps the number of its own row.
        page->keyLabels[size_t(a)] = SmallButton(*centre, op + "Key", {-160, y}, {230, 30}, [ref, a] {
            if (ref) ref->OnClickKey(a);
        });
        page->padLabels[size_t(a)] = SmallButton(*centre, op + "Pad", {60, y}, {190, 30}, [ref, a] {
            if (ref) ref->OnClickPad(a);
        });
    }
    SmallButton(
        *centre, "ResetBindings", {-50, -250}, {300, 40},
        [ref] {
            if (ref) ref->OnClickReset();
        },
        "OptionDesktop_ResetBindings");

    // The five settings are 85 apart, from 220 down to -120. Steppers pass on -1 or 1, and the
    // size of a step is left to the component.
    page->sensitivityLabel = Stepper(*centre, "MouseSensitivity", "OptionDesktop_MouseSensitivity", 220, [ref](int d) {
        if (ref) ref->OnSensitivity(d);
    });
    page->invertLabel = Switch(*centre, "MouseInvert", "OptionDesktop_MouseInvert", 135, [ref] {
        if (ref) ref->OnInvert();
    });
    page->deadZoneLabel = Stepper(*centre, "GamepadDeadZone", "OptionDesktop_GamepadDeadZone", 50, [ref](int d) {
        if (ref) ref->OnDeadZone(d);
    });
    page->curveLabel = Stepper(*centre, "GamepadCurve", "OptionDesktop_GamepadCurve", -35, [ref](int d) {
        if (ref) ref->OnCurve(d);
    });
    page->fullScreenLabel = Switch(*centre, "FullScreen", "OptionDesktop_FullScreen", -120, [ref] {
        if (ref) ref->OnFullScreen();
    });
    kit::Button(*centre, "ButtonClose", {400, -250}, "Close", [ref] {
        if (ref) ref->OnClickClose();
    });
    // An empty line under the buttons, 1120 wide inside the 1200-wide frame, for the component to
    // write messages into.
    page->messageLabel = Line(*centre, "Message", {0, -305}, 1120, 18);
}

}  // namespace

// The preview scenes find the page by the template name, so both strings must stay the same.
void RegisterOptionDesktopTemplate() {
    kit::Template("Study_Prefabs/Popup OptionDesktop", Build);
    kit::PopupPreviewScenes("OptionDesktop", "Study_Prefabs/Popup OptionDesktop");
}

}  // namespace content
