/*
 * Assembles shared UI pieces, from single sprites and labels up to the base of a popup. The larger
 * helpers are made from the smaller: PopupFrame calls Backdrop, which calls Sprite and Anchor,
 * while Button puts a Label on a Sprite. Fixed depths keep them in order: the dim is at 0, the
 * popup frame at 1, a button's face at 2 and its text at 3, so content added to a popup should
 * start at 2.
 */
#include "content/kit/Widgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFitInSafeArea.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIPanel.h"

namespace content::kit {

using engine::GameObject;

void DefineSprite(const char* atlas, const char* name, int width, int height, int border) {
    engine::UIAtlas& a = engine::UIAtlas::Define(atlas);
    // The first definition wins: a later call with the same name but another size or border
    // changes nothing.
    if (a.GetSprite(name)) return;
    engine::UISpriteData& s = a.AddSprite(name, width, height);
    s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = border;
}

engine::UISprite* Sprite(GameObject& parent, std::string name, const char* sprite, glm::vec2 at, glm::ivec2 size,
                         int depth, engine::UISprite::Type type) {
    auto* s = Child(parent, std::move(name), {at, 0.0f})->AddComponent<engine::UISprite>();
    s->atlas = kCommonAtlas;
    s->spriteName = sprite;
    s->type = type;
    s->width = size.x;
    s->height = size.y;
    s->depth = depth;
    return s;
}

engine::UILabel* AddLabel(GameObject& go, int width, int fontSize, int depth) {
    auto* l = go.AddComponent<engine::UILabel>();
    // No height is set here, because this mode takes it from the text once it is wrapped to the
    // fixed width.
    l->overflowMethod = engine::UILabel::Overflow::ResizeHeight;
    l->alignment = engine::UIAlignment::Center;
    l->pivot = engine::UIPivot::Center;
    l->width = width;
    l->fontSize = fontSize;
    l->depth = depth;
    return l;
}

engine::UILabel* Label(GameObject& parent, std::string name, glm::vec2 at, int width, int fontSize, int depth) {
    return AddLabel(*Child(parent, std::move(name), {at, 0.0f}), width, fontSize, depth);
}

engine::UILabel* Localized(engine::UILabel* label, const char* key) {
    // The component goes on the label's own object, and each call adds another, so call this once
    // per label.
    label->gameObject()->AddComponent<engine::UILocalize>()->key = key;
    return label;
}

engine::UILabel* Button(GameObject& parent, std::string name, glm::vec2 at, const char* key,
                        std::function<void()> onClick) {
    engine::UISprite* s = Sprite(parent, std::move(name), "button", at, {200, 64}, 2);
    s->gameObject()->AddComponent<engine::UIButton>()->onClick.Add(std::move(onClick));
    // The label returned is a child of the button's object; to move or hide the whole button, go
    // through the label's parent. Its width of 180 leaves 10 units free at each end of the
    // 200-unit face.
    return Localized(Label(*s->gameObject(), "Label", {0, 0}, 180, 28, 3), key);
}

GameObject* Anchor(GameObject& parent, engine::UIAnchor::Side side) {
    // Indexed by the numeric value of Side, so the names must stay in the enum's order, and a new
    // side needs an entry here or the lookup runs past the end.
    static constexpr const char* kNames[] = {"Anchor BottomLeft",  "Anchor Left",     "Anchor TopLeft",
                                             "Anchor Top",         "Anchor TopRight", "Anchor Right",
                                             "Anchor BottomRight", "Anchor Bottom",   "Anchor Center"};
    GameObject* go = Child(parent, kNames[int(side)]);
    go->AddComponent<engine::UIAnchor>()->side = side;
    return go;
}

GameObject* Backdrop(GameObject& root, float dimAlpha) {
    root.AddComponent<engine::UIPanel>();
    // The dim hangs from the root and not from the centre anchor, so it keeps its full size when
    // the popup's content is shrunk to fit.
    auto* dim = Sprite(root, "Dim", "popup_dim", {0, 0}, {4096, 4096}, 0, engine::UISprite::Type::Simple);
    dim->color = {0, 0, 0, dimAlpha};
    dim->raycastTarget = true;
    GameObject* centre = Anchor(root, engine::UIAnchor::Side::Center);
    // The whole popup shrinks where its frame would not fit, with what it keeps beside the frame.
    root.AddComponent<engine::UIFitInSafeArea>()->content = centre->transform();
    return centre;
}

GameObject* PopupFrame(GameObject& root, int w, int h) {
    GameObject* centre = Backdrop(root, 0.6f);
    Sprite(*centre, "Frame", "popup_frame", {0, 0}, {w, h}, 1);
    return centre;
}

}  // namespace content::kit
