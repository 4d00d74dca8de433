/*
 * Builds a slider, a check box and a drop-down list from sprites, labels and child objects, then
 * adds the engine component that runs the widget and hands it the pieces. The builders return that
 * component, so a caller sets values or reaches the object through it. Positions inside a widget
 * are relative to its own object, and depths count up from the one passed in.
 */
#include "content/kit/FormWidgets.h"

#include "content/kit/Objects.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"

namespace content::kit {

namespace {
constexpr glm::vec4 kDark{0.1f, 0.11f, 0.14f, 0.9f};
constexpr glm::vec4 kOrange{0.96f, 0.58f, 0.18f, 1.0f};

// Simple replaces the default Sliced type, so one plain sprite serves for bars, boxes and marks of
// different sizes, told apart by colour.
engine::UISprite* Flat(engine::GameObject& parent, std::string name, glm::vec2 at, glm::ivec2 size, int depth,
                       glm::vec4 color) {
    engine::UISprite* s = Sprite(parent, std::move(name), "popup_dim", at, size, depth, engine::UISprite::Type::Simple);
    s->color = color;
    return s;
}
}  // namespace

engine::UISlider* Slider(engine::GameObject& parent, std::string name, glm::vec2 at, int width, int depth) {
    engine::GameObject* go = Child(parent, std::move(name), {at, 0.0f});
    auto* band = go->AddComponent<engine::UIWidget>();
    band->width = width;
    band->height = 48;
    band->raycastTarget = true;
    Flat(*go, "Track", {0, 0}, {width, 12}, depth, kDark);
    engine::UISprite* fill = Flat(*go, "Fill", {0, 0}, {width, 12}, depth + 1, kOrange);
    // Flat left this sprite Simple. Filled lets a part of it be shown while its width stays that
    // of the track.
    fill->type = engine::UISprite::Type::Filled;
    engine::UISprite* thumb =
        Sprite(*go, "Thumb", "btn_disc", {0, 0}, {34, 34}, depth + 2, engine::UISprite::Type::Simple);
    // Sprite() has just set the common atlas; this sprite is taken from another, so the atlas must
    // be replaced after that call.
    thumb->atlas = "HUD";
    auto* slider = go->AddComponent<engine::UISlider>();
    slider->backgroundWidget = band;
    slider->foregroundWidget = fill;
    slider->thumb = thumb->transform();
    return slider;
}

engine::UIToggle* Toggle(engine::GameObject& parent, std::string name, glm::vec2 at, int depth) {
    engine::UISprite* box = Flat(parent, std::move(name), at, {44, 44}, depth, kDark);
    box->raycastTarget = true;
    auto* toggle = box->gameObject()->AddComponent<engine::UIToggle>();
    // The mark is a child of the box and so moves with it; centred, 28 in 44 leaves a rim of 8
    // units.
    toggle->activeSprite = Flat(*box->gameObject(), "Mark", {0, 0}, {28, 28}, depth + 1, kOrange);
    return toggle;
}

engine::UIPopupList* DropDown(engine::GameObject& parent, std::string name, glm::vec2 at, int width, int depth) {
    engine::UISprite* face = Sprite(parent, std::move(name), "button", at, {width, 48}, depth);
    auto* list = face->gameObject()->AddComponent<engine::UIPopupList>();
    list->atlas = kCommonAtlas;
    list->backgroundSprite = "popup_frame";
    list->fontSize = 22;
    list->itemHeight = 40;
    // The text is kept 16 units narrower than the face: a width of 200 gives a label of 184.
    // Widths of 16 or less leave no room for it.
    list->textLabel = Label(*face->gameObject(), "Label", {0, 0}, width - 16, 22, depth + 1);
    return list;
}

}  // namespace content::kit
