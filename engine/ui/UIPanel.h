#pragma once
#include <vector>
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIWidget;
class UIRoot;

// A drawing layer. Panels draw in order of depth; the widgets below a panel (up to the next
// panel) draw in order of their own depth. A clipping panel shows only what lies inside its
// clip region (centre and size in the panel's space, moved by clipOffset).
class UIPanel : public Behaviour {
public:
    enum class Clipping { None, SoftClip };

    UIPanel() { wantsUpdate_ = false; }

    int depth = 0;
    float alpha = 1;
    Clipping clipping = Clipping::None;
    glm::vec4 baseClipRegion{0, 0, 300, 200};  // centre x, y and width, height
    glm::vec2 clipOffset{0};

    // Clip region in the panel's space with the offset applied.
    glm::vec4 finalClipRegion() const;
    UIRect ScreenClipRect(const UIRoot& root) const;
    // Whether a screen point is inside the clip region (always true without clipping).
    bool IsVisible(glm::vec2 screenPoint, const UIRoot& root) const;
    float finalAlpha() const;
    UIRoot* root() const;

    // Active, enabled widgets drawn by this panel, in depth order. Filled by CollectWidgets.
    const std::vector<UIWidget*>& widgets() const { return widgets_; }
    void CollectWidgets();

    // Enabled panels in depth order (sorted by SortPanels).
    static const std::vector<UIPanel*>& list();
    static void SortPanels();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Collect(GameObject* go, float alpha, const glm::mat4& toRoot);
    std::vector<UIWidget*> widgets_;
    float collectAlpha_ = 1;
};

}  // namespace engine
