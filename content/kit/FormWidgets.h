#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class UIPopupList;
class UISlider;
class UIToggle;
}  // namespace engine

namespace content::kit {

// A horizontal slider `width` units long: dark track, orange fill, round thumb, and a touch band
// taller than the track so a thumb can find it.
engine::UISlider* Slider(engine::GameObject& parent, std::string name, glm::vec2 at, int width, int depth);

// A square check box; its orange mark shows while it is on.
engine::UIToggle* Toggle(engine::GameObject& parent, std::string name, glm::vec2 at, int depth);

// A drop-down list on a button face, its value shown on the face.
engine::UIPopupList* DropDown(engine::GameObject& parent, std::string name, glm::vec2 at, int width, int depth);

}  // namespace content::kit
