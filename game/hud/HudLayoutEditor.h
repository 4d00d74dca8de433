#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/persistence/HudArrangement.h"

namespace engine {
class GameObject;
class UILabel;
class UIPanel;
class UIRoot;
class UIWidget;
}  // namespace engine

namespace game {

class InGameUIBase;

// The options' edit mode for the chosen touch layout: a battle HUD of its own shows the layout's
// buttons and the skill buttons where a battle puts them; a frame over each is dragged to move
// the button and the selected frame's corner to resize it. Reset gives the layout back its own
// arrangement. Each change is stored as it ends; closing (Done or the back key) hands the
// arrangement to a running battle.
class HudLayoutEditor : public engine::Behaviour {
public:
    using Button = HudArrangement::Button;
    static constexpr size_t kButtons = HudArrangement::kButtons;

    // Template values.
    InGameUIBase* preview = nullptr;
    std::array<engine::UIWidget*, kButtons> frames{};
    engine::UIWidget* resizeCorner = nullptr;
    engine::UIPanel* framePanel = nullptr;
    engine::UILabel* titleLabel = nullptr;
    glm::vec4 frameColor{1.0f, 1.0f, 1.0f, 0.5f}, selectedColor{1.0f, 0.8f, 0.2f, 1.0f};

    int layout() const { return layout_; }
    const HudArrangement& arrangement() const { return arrangement_; }
    int selected() const { return selected_; }

    // Moves a button by `delta` UI units (its centre stays on the screen) and resizes it by
    // `factor`; what the frames' drags and the corner's drag do.
    void Move(Button button, glm::vec2 delta);
    void Resize(Button button, float factor);
    void Select(int button);
    void OnClickReset();
    void OnClickDone();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Layer();
    void Apply(Button button);
    void Store();
    void OnFrameDrag(Button button, glm::vec2 pixels);
    void OnCornerDrag(glm::vec2 pixels);
    engine::UIWidget* WidgetOf(Button button) const;
    const engine::UIRoot* Root() const;

    int layout_ = 0;
    int selected_ = -1;
    HudArrangement arrangement_;
    bool stored_ = true;
};

}  // namespace game
