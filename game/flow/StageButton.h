#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

// The widgets of one entry of the stage-select list.
class StageButton : public engine::Behaviour {
public:
    engine::UISprite* line = nullptr;  // the connecting line to the next entry
    engine::UIButton* button = nullptr;
    engine::UISprite* image = nullptr;
    engine::UILabel* grade = nullptr;  // the stage number

    StageButton() { wantsUpdate_ = false; }
};

}  // namespace game
