#pragma once
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class UIPanel;
class UIRoot;

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where a widget lands on screen, worked out once per panel pass.
struct UIDrawContext {
    const UIRoot* root = nullptr;
    float panelAlpha = 1;
    UIRect clip;
    bool clipped = false;
};

// A rectangle of the interface: colour with an alpha that multiplies down the hierarchy, a
// drawing depth within its panel, a size in UI units and a pivot. A plain widget draws nothing
// and serves as a touch area when raycastTarget is set.
class UIWidget : public Behaviour {
public:
    UIWidget() { wantsUpdate_ = false; }

    glm::vec4 color{1};
    int depth = 0;
    int width = 100, height = 100;
    UIPivot pivot = UIPivot::Center;
    bool raycastTarget = false;  // receives touches

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Own alpha × every parent widget's alpha × the panel's alpha.
    float finalAlpha() const;

    // Pivot as a fraction of the size: (0, 0) bottom-left, (1, 1) top-right.
    glm::vec2 pivotOffset() const;
    // Corners in the widget's own space: x0, y0, x1, y1.
    glm::vec4 localRect() const;
    // Rectangle on screen in pixels (scale and position of the hierarchy applied, rotation ignored).
    UIRect ScreenRect() const;
    UIRect ScreenRect(const UIRoot& root) const;
    float ScreenRotation(const UIRoot& root) const;
    // This widget's space in the root's space.
    glm::mat4 RootMatrix(const UIRoot& root) const;
    // The screen rectangle and rotation for a widget-to-root matrix.
    UIRect ScreenRect(const UIRoot& root, const glm::mat4& toRoot) const;
    static float Rotation(const glm::mat4& toRoot);
    // A transform's own matrix (position, rotation, scale relative to its parent).
    static glm::mat4 LocalMatrix(const Transform& t);

    // The nearest panel above (or on) this object, and the root above that.
    UIPanel* panel() const;
    UIRoot* root() const;

    virtual void MakePixelPerfect();
    // Adds this widget's drawing (nothing for a plain widget).
    virtual void Fill(UIDrawList& /*list*/, const UIDrawContext& /*ctx*/) {}

protected:
    friend class UIPanel;
    friend class UITouchDispatcher;
    float drawAlpha_ = 1;      // final alpha as of the panel's last collection
    glm::mat4 drawMatrix_{1};  // widget-to-root matrix as of the panel's last collection
};

}  // namespace engine
