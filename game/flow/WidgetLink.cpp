/*
 * FindSprite returns null for every object, so callers must handle null.
 */
#include "game/flow/WidgetLink.h"

namespace game::widget_link {

engine::Behaviour* FindSprite(engine::GameObject&) { return nullptr; }

void SetColor(engine::Behaviour*, const glm::vec4&) {}

}  // namespace game::widget_link
