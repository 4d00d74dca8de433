#include "content/templates/OptionDesktopTemplate.h"

#include <string>

#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/controls/UIOptionDesktop.h"

namespace content {

namespace {
using engine::GameObject;
using game::UIOptionDesktop;

constexpr float kRowTop = 214.0f, kRowStep = 31.0f;
constexpr int kRowFont = 20;

// A button of any size whose label shows plain text (set later) or a text key.
engine::UILabel* SmallButton(GameObject& parent, std::string name, glm::vec2 at, glm::ivec2 size,
                             std::function<void()> onClick, const char* key = nullptr) {
    engine::UISprite* s = kit::Sprite(parent, std::move(name), "button", at, size, 2);
    s->gameObject()->AddComponent<engine::UIButton>()->onClick.Add(std::move(onClick));
    engine::UILabel* label = kit::Label(*s->gameObject(), "Label", {0, 0}, size.x - 12, kRowFont, 3);
    label->overflowMethod = engine::UILabel::Overflow::ShrinkContent;
    return key ? kit::Localized(label, key) : label;
}

// One stepped setting: its name, "-" and "+" around the value.
engine::UILabel* Stepper(GameObject& centre, const char* name, const char* key, float y,
                         std::function<void(int)> step) {
    kit::Localized(kit::Label(centre, std::string(name) + "Name", {400, y + 18}, 360, 22, 3), key);
    SmallButton(centre, std::string(name) + "Less", {310, y - 16}, {56, 30}, [step] { step(-1); })->SetText("-");
    SmallButton(centre, std::string(name) + "More", {490, y - 16}, {56, 30}, [step] { step(1); })->SetText("+");
    return kit::Label(centre, std::string(name) + "Value", {400, y - 16}, 110, 22, 3);
}

engine::UILabel* Switch(GameObject& centre, const char* name, const char* key, float y, std::function<void()> flip) {
    kit::Localized(kit::Label(centre, std::string(name) + "Name", {400, y + 18}, 360, 22, 3), key);
    return SmallButton(centre, name, {400, y - 16}, {160, 30}, std::move(flip));
}

void Build(GameObject& root) {
    GameObject* centre = kit::Backdrop(root, 0.6f);
    kit::Sprite(*centre, "Frame", "popup_frame", {0, 0}, {1200, 680}, 1);
    auto* page = root.AddComponent<UIOptionDesktop>();
    engine::Ref<UIOptionDesktop> ref(page);
    kit::Localized(kit::Label(*centre, "Title", {0, 300}, 800, 32, 3), "OptionDesktop_Controls");
    kit::Localized(kit::Label(*centre, "KeyHeader", {-160, 250}, 230, 22, 3), "OptionDesktop_KeyboardMouse");
    kit::Localized(kit::Label(*centre, "PadHeader", {60, 250}, 190, 22, 3), "OptionDesktop_Gamepad");

    for (int a = 0; a < int(UIOptionDesktop::kRows); ++a) {
        const std::string op(engine::Input::ActionName(engine::GameAction(a)));
        const float y = kRowTop - float(a) * kRowStep;
        engine::UILabel* name = kit::Label(*centre, op + "Name", {-440, y}, 250, kRowFont, 3);
        name->overflowMethod = engine::UILabel::Overflow::ShrinkContent;
        kit::Localized(name, ("OptionDesktop_" + op).c_str());
        page->keyLabels[size_t(a)] =
            SmallButton(*centre, op + "Key", {-160, y}, {230, 28}, [ref, a] { if (ref) ref->OnClickKey(a); });
        page->padLabels[size_t(a)] =
            SmallButton(*centre, op + "Pad", {60, y}, {190, 28}, [ref, a] { if (ref) ref->OnClickPad(a); });
    }
    SmallButton(*centre, "ResetBindings", {-50, -250}, {300, 40}, [ref] { if (ref) ref->OnClickReset(); },
                "OptionDesktop_ResetBindings");

    page->sensitivityLabel = Stepper(*centre, "MouseSensitivity", "OptionDesktop_MouseSensitivity", 220,
                                     [ref](int d) { if (ref) ref->OnSensitivity(d); });
    page->invertLabel = Switch(*centre, "MouseInvert", "OptionDesktop_MouseInvert", 135, [ref] { if (ref) ref->OnInvert(); });
    page->deadZoneLabel = Stepper(*centre, "GamepadDeadZone", "OptionDesktop_GamepadDeadZone", 50,
                                  [ref](int d) { if (ref) ref->OnDeadZone(d); });
    page->curveLabel =
        Stepper(*centre, "GamepadCurve", "OptionDesktop_GamepadCurve", -35, [ref](int d) { if (ref) ref->OnCurve(d); });
    page->fullScreenLabel =
        Switch(*centre, "FullScreen", "OptionDesktop_FullScreen", -120, [ref] { if (ref) ref->OnFullScreen(); });
    kit::Button(*centre, "ButtonClose", {400, -250}, "Close", [ref] { if (ref) ref->OnClickClose(); });
    page->messageLabel = kit::Label(*centre, "Message", {0, -305}, 1120, 18, 3);
}
}  // namespace

void RegisterOptionDesktopTemplate() { kit::Template("Study_Prefabs/Popup OptionDesktop", Build); }

}  // namespace content
