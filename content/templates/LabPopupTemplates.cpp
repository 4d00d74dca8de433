/*
 * Builds three popups of the lab as named templates and defines sprites they draw. Each builder
 * puts a titled frame under the root, adds the popup's game component to the root, then hangs the
 * buttons on the frame and ties each to a member function of that component. The component
 * therefore has to exist before the first button is made. Labels and boxes that the component
 * works on later are handed over through its public fields. The builders hold no game rules: a
 * click only calls the component.
 */
#include "content/templates/LabPopupTemplates.h"

#include <string>

#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "game/lab/PopupOpenLuckyBox.h"
#include "game/lab/PopupOpenLuckyBoxSub.h"
#include "game/lab/PopupReduceRemainingTime.h"

namespace content {

namespace {
using engine::GameObject;
using engine::UISprite;

// The builders below pass these names to kit::Sprite as plain strings, so a renamed sprite must be
// renamed there too; "RewardBox" serves both the shelf and the opener.
void DefineSprites() {
    const char* a = kit::kCommonAtlas;
    kit::DefineSprite(a, "button_close", 64, 64);
    kit::DefineSprite(a, "icon_timer", 96, 96);
    kit::DefineSprite(a, "ad_play", 64, 64);
    kit::DefineSprite(a, "VORNSTONE", 96, 96);
    kit::DefineSprite(a, "RewardBox", 96, 96);
    kit::DefineSprite(a, "popup_frame", 64, 64, 20);
}

// C is deduced from the target and from the action, and both must agree. A handler that the
// target's class only inherits has the base class in its type and does not compile here.
template <class C>
void OnClick(GameObject& button, C* target, void (C::*action)()) {
    // The lambda keeps a Ref and asks it for the target at every click, so a click does nothing
    // once the Ref gives null. A captured raw pointer could not tell.
    button.AddComponent<engine::UIButton>()->onClick.Add([ref = engine::Ref<C>(target), action] {
        if (C* c = ref.Get()) (c->*action)();
    });
}

// The popup's panel, dim and frame with a localised title and a close button in its corner.
GameObject* Frame(GameObject& root, int w, int h, const char* titleKey) {
    GameObject* centre = kit::PopupFrame(root, w, h);
    // The title's width leaves 80 units free on each side, which keeps it clear of the close
    // button: at w = 760 the title ends at 300 and the button begins at 324.
    kit::Localized(kit::Label(*centre, "Title", {0, float(h) * 0.5f - 44}, w - 160, 36, 3), titleKey);
    return centre;
}

template <class C>
void CloseButton(GameObject& centre, int w, int h, C* target) {
    // Centred 20 units in from the frame's corner, so the 72-unit button sticks out over both
    // edges by 16. For 760 x 520 its centre is (360, 240).
    UISprite* close = kit::Sprite(centre, "ButtonClose", "button_close", {float(w) * 0.5f - 20, float(h) * 0.5f - 20},
                                  {72, 72}, 4, UISprite::Type::Simple);
    OnClick(*close->gameObject(), target, &C::Close);
}

// A price button: the standard button with a currency icon and a plain amount.
template <class C>
engine::UILabel* PriceButton(GameObject& parent, std::string name, glm::vec2 at, int width, const char* icon,
                             const std::string& text, C* target, void (C::*action)()) {
    // Returns the amount's label, so a caller can replace the plain text with a localised one.
    UISprite* s = kit::Sprite(parent, std::move(name), "button", at, {width, 72}, 2);
    OnClick(*s->gameObject(), target, action);
    // The icon keeps to the left end and the label is moved right to make room. At width 250 the
    // icon's centre is -87 and the label runs from -65 to 109.
    kit::Sprite(*s->gameObject(), "Icon", icon, {-float(width) * 0.5f + 38, 0}, {48, 48}, 3, UISprite::Type::Simple);
    engine::UILabel* label = kit::Label(*s->gameObject(), "Label", {22, 0}, width - 76, 28, 3);
    label->SetText(text);
    return label;
}

// The shelf of six boxes. All share one handler that takes no argument, so the click itself does
// not say which box was hit.
void BuildShelf(GameObject& root) {
    constexpr int w = 760, h = 520;
    GameObject* centre = Frame(root, w, h, "LuckyBox_Title");
    auto* shelf = root.AddComponent<game::PopupOpenLuckyBox>();
    for (int i = 0; i < 6; ++i) {
        // Three columns 200 apart in two rows: i = 4 gives column 4 % 3 - 1 = 0 in the lower row,
        // so (0, -110).
        const glm::vec2 at{float(i % 3 - 1) * 200, i < 3 ? 70.0f : -110.0f};
        UISprite* box =
            kit::Sprite(*centre, "Box" + std::to_string(i + 1), "RewardBox", at, {150, 150}, 3, UISprite::Type::Simple);
        OnClick(*box->gameObject(), shelf, &game::PopupOpenLuckyBox::OnClickItem);
        auto* pulse = box->gameObject()->AddComponent<engine::TweenScale>();
        pulse->from = glm::vec3(1.0f);
        pulse->to = glm::vec3(1.06f);
        pulse->duration = 0.8f;
        // Each box starts 0.13 s after the one before, the last at 0.65 s, so the boxes swell in a
        // wave and not all at once.
        pulse->delay = 0.13f * float(i);
        pulse->style = engine::UITweener::Style::PingPong;
        // Slot i holds the object named "Box" + (i + 1); the array needs at least six slots.
        shelf->items[size_t(i)] = box->gameObject();
    }
    kit::Localized(kit::Label(*centre, "Explain", {0, -h * 0.5f + 46}, w - 80, 26, 3), "LuckyBox_Explain");
    CloseButton(*centre, w, h, shelf);
}

void BuildOpener(GameObject& root) {
    // The shelf's size: opened over it, the dialog covers its frame and its close button.
    constexpr int w = 760, h = 520;
    GameObject* centre = Frame(root, w, h, "LuckyBoxSub_Title");
    auto* dialog = root.AddComponent<game::PopupOpenLuckyBoxSub>();
    kit::Sprite(*centre, "Box", "RewardBox", {0, 86}, {140, 140}, 3, UISprite::Type::Simple);
    kit::Localized(kit::Label(*centre, "Explain", {0, -20}, w - 60, 26, 3), "LuckyBoxSub_Explain");
    // The amount is empty because the text key supplies this button's wording.
    kit::Localized(PriceButton(*centre, "ButtonViewAd", {-140, -140}, 250, "ad_play", "", dialog,
                               &game::PopupOpenLuckyBoxSub::OnClickViewAd),
                   "LuckyBoxSub_Video");
    // The price shown is read from the dialog's own constant, so a change there also changes the
    // button.
    PriceButton(*centre, "ButtonUseVornstone", {140, -140}, 250, "VORNSTONE",
                std::to_string(game::PopupOpenLuckyBoxSub::VORNSTONE_PRICE), dialog,
                &game::PopupOpenLuckyBoxSub::OnClickUseVornstone);
    CloseButton(*centre, w, h, dialog);
}

// The remaining time at the top, three prices in a row and the video button below. The popup keeps
// the time label to write into; it gets no text here.
void BuildReduceTime(GameObject& root) {
    constexpr int w = 720, h = 500;
    GameObject* centre = Frame(root, w, h, "ReduceTime_Title");
    // Under the message boxes (which start at depth 10) it opens from: it is not on their stack.
    root.GetComponent<engine::UIPanel>()->depth = 9;
    auto* popup = root.AddComponent<game::PopupReduceRemainingTime>();
    kit::Sprite(*centre, "Timer", "icon_timer", {-120, 110}, {80, 80}, 3, UISprite::Type::Simple);
    popup->labelRemainingTime = kit::Label(*centre, "RemainingTime", {40, 110}, 260, 44, 3);
    kit::Localized(kit::Label(*centre, "Explain", {0, 30}, w - 80, 26, 3), "ReduceTime_Explain");
    // The amounts "1", "10" and "60" are only text. Each button has its own handler and passes no
    // number, so a new amount here has to be matched in the handler. At 200 wide and 220 apart the
    // buttons leave gaps of 20.
    PriceButton(*centre, "ButtonVornstone1", {-220, -70}, 200, "VORNSTONE", "1", popup,
                &game::PopupReduceRemainingTime::UseVornstone);
    PriceButton(*centre, "ButtonVornstone10", {0, -70}, 200, "VORNSTONE", "10", popup,
                &game::PopupReduceRemainingTime::UseVornstoneA);
    PriceButton(*centre, "ButtonVornstone60", {220, -70}, 200, "VORNSTONE", "60", popup,
                &game::PopupReduceRemainingTime::UseVornstoneB);
    kit::Localized(PriceButton(*centre, "ButtonViewAd", {0, -170}, 320, "ad_play", "", popup,
                               &game::PopupReduceRemainingTime::ViewAd),
                   "ReduceTime_Video");
    CloseButton(*centre, w, h, popup);
    root.SetActive(false);
}
}  // namespace

void RegisterLabPopupTemplates() {
    DefineSprites();
    kit::Template("UI/Popup OpenLuckyBox", BuildShelf);
    kit::Template("UI/Popup OpenLuckyBoxSub", BuildOpener);
    kit::Template("UI/Popup ReduceRemainingTime", BuildReduceTime);
}

}  // namespace content
