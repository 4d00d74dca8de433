#pragma once
#include <glm/glm.hpp>

namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

namespace game::widget_link {

// The full-screen cover sprite of an object and its colour. Stand-ins until the widget
// toolkit is part of the build: no sprite is found yet, and colours go nowhere.
engine::Behaviour* FindSprite(engine::GameObject& go);
void SetColor(engine::Behaviour* sprite, const glm::vec4& color);

}  // namespace game::widget_link
