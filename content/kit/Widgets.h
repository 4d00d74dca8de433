#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/kit/Objects.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UISprite.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace content::kit {

// The atlas every shared widget draws from.
constexpr const char* kCommonAtlas = "Common";

// Adds a sprite of `atlas` to the atlas unless it has one of that name already; `border` is
// the width kept unstretched on each side when it is drawn sliced.
void DefineSprite(const char* atlas, const char* name, int width, int height, int border = 0);

// A sprite of the common atlas on a new child at `at`.
engine::UISprite* Sprite(engine::GameObject& parent, std::string name, const char* sprite, glm::vec2 at,
                         glm::ivec2 size, int depth, engine::UISprite::Type type = engine::UISprite::Type::Sliced);

// A centred label that grows downwards with its text: on `go` itself, or on a new child at `at`.
engine::UILabel* AddLabel(engine::GameObject& go, int width, int fontSize, int depth);
engine::UILabel* Label(engine::GameObject& parent, std::string name, glm::vec2 at, int width, int fontSize, int depth);

// A label showing the text of a localisation key.
engine::UILabel* Localized(engine::UILabel* label, const char* key);

// A standard button ("button" sprite, 200 x 64) whose label shows the text of `key`; returns the label.
engine::UILabel* Button(engine::GameObject& parent, std::string name, glm::vec2 at, const char* key,
                        std::function<void()> onClick);

// A child that stays at a side or corner of the screen.
engine::GameObject* Anchor(engine::GameObject& parent, engine::UIAnchor::Side side);

// A popup's base on `root`: its panel, a full-screen dim that also swallows touches meant for
// what lies below, and the centre anchor the popup's content goes under (returned).
engine::GameObject* Backdrop(engine::GameObject& root, float dimAlpha);
// A backdrop with the standard popup panel of w x h over it; returns the centre anchor.
engine::GameObject* PopupFrame(engine::GameObject& root, int w, int h);

}  // namespace content::kit
