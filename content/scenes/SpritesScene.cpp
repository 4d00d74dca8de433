/*
 * Lays out every atlas that has art files as a contact sheet, one titled block under another.
 * BuildSheet works in units from the screen's centre and passes a y down through DrawAtlas, which
 * returns where the next block starts. Depths fix the layering: backdrop 0, tiles 1, sprites 2,
 * text 3.
 */
#include "content/scenes/SpritesScene.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UISprite;

constexpr int kHeight = 1440;  // UI units: one per pixel of a 1440-pixel-high screenshot
// A cell is the 106-unit box plus a 22-unit gap; a row is the box plus 54 units for the name and
// spacing.
constexpr float kCell = 128, kRow = 160, kBox = 106, kMargin = 24;
constexpr glm::vec4 kBackground{0.12f, 0.13f, 0.16f, 1}, kTile{0.21f, 0.23f, 0.27f, 1};

UISprite* Sprite(engine::Transform* parent, const std::string& atlas, const std::string& name, glm::vec2 centre,
                 glm::vec2 size, glm::vec4 color, int depth) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = {centre.x, centre.y, 0};
    auto* s = go->AddComponent<UISprite>();
    s->atlas = atlas;
    s->spriteName = name;
    s->width = int(size.x);
    s->height = int(size.y);
    s->color = color;
    s->depth = depth;
    return s;
}

void Label(engine::Transform* parent, std::string_view text, glm::vec2 topLeft, int width, int size,
           engine::UIAlignment align) {
    GameObject* go = GameObject::Create("Label", parent);
    go->transform()->localPosition = {topLeft.x, topLeft.y, 0};
    auto* l = go->AddComponent<engine::UILabel>();
    l->pivot = engine::UIPivot::TopLeft;
    l->alignment = align;
    // Long sprite names shrink to fit their cell instead of running into the next one.
    l->overflowMethod = engine::UILabel::Overflow::ShrinkContent;
    l->width = width;
    l->height = size + 6;
    l->fontSize = size;
    l->depth = 3;
    l->SetText(text);
}

// The sprites of one atlas that have art files, wide ones taking two cells; returns the y below.
float DrawAtlas(engine::Transform* t, const engine::UIAtlas& atlas, float left, float right, float top) {
    int count = 0;
    for (const auto& [name, s] : atlas.sprites()) count += s.source.empty() ? 0 : 1;
    Label(t, fmt::format("{}  ({} sprites)", atlas.name(), count), {left, top}, 800, 28, engine::UIAlignment::Left);
    float x = left, y = top - 44;
    for (const auto& [name, s] : atlas.sprites()) {
        if (s.source.empty()) continue;
        const bool sliced = s.borderLeft + s.borderRight + s.borderTop + s.borderBottom > 0;
        // An aspect of 3:2 or more, in whole numbers: 192 by 96 gives 384 >= 288 and is wide,
        // while 96 by 96 gives 192 < 288 and is not.
        const bool wide = sliced || s.width * 2 >= s.height * 3;
        const float cellW = wide ? 2 * kCell : kCell;
        // Wraps before drawing, so a wide sprite that does not fit moves to the next row whole.
        if (x + cellW > right) {
            x = left;
            y -= kRow;
        }
        glm::vec2 centre(x + cellW * 0.5f, y - kBox * 0.5f - 4);
        const float boxW = cellW - (kCell - kBox);
        Sprite(t, "Common", "popup_dim", centre, {boxW + 8, kBox + 8}, kTile, 1);
        glm::vec2 size;
        if (sliced) {
            size = {boxW, kBox * 0.6f};  // stretched: the corners must keep their shape
        } else {
            // The smaller ratio fits both sides and also enlarges small art: 192 by 96 in a 234 by
            // 106 box scales by about 1.104, to 212 by 106.
            float k = std::min(boxW / float(s.width), kBox / float(s.height));
            size = {float(s.width) * k, float(s.height) * k};
        }
        UISprite* sprite = Sprite(t, atlas.name(), name, centre, size, glm::vec4(1), 2);
        if (sliced) sprite->type = UISprite::Type::Sliced;
        Label(t, name, {x + 2, y - kBox - 12}, int(cellW) - 4, 15, engine::UIAlignment::Center);
        x += cellW;
    }
    // The last row is counted in full even if partly filled, with 16 more units before the next
    // title.
    return y - kRow - 16;
}

void BuildSheet() {
    GameObject* rootGo = GameObject::Create("Sprite Sheet");
    auto* root = rootGo->AddComponent<engine::UIRoot>();
    root->activeHeight = kHeight;
    rootGo->AddComponent<engine::UIPanel>();
    engine::Transform* t = rootGo->transform();
    // Read after activeHeight is set, as the width in units depends on that height.
    const float halfW = root->uiWidth() * 0.5f, halfH = float(kHeight) * 0.5f;
    Sprite(t, "Common", "popup_dim", {0, 0}, {halfW * 2 + 4, halfH * 2 + 4}, kBackground, 0);
    float y = halfH - kMargin;
    for (const auto& [name, atlas] : engine::UIAtlas::All()) {
        const auto& sprites = atlas->sprites();
        // An atlas with no art files is skipped here, so it leaves neither a title nor an empty
        // row.
        if (std::none_of(sprites.begin(), sprites.end(), [](const auto& s) { return !s.second.source.empty(); }))
            continue;
        y = DrawAtlas(t, *atlas, -halfW + kMargin, halfW - kMargin, y);
    }
}

}  // namespace

void RegisterSpritesScene() { engine::SceneManager::Register("Sprites", BuildSheet); }

}  // namespace content
