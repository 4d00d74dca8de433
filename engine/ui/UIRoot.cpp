/*
 * Converts between screen pixels, UI units and world space, and gathers what is to be drawn. The
 * conversions between pixels and units rest on pixelSizeAdjustment, which follows from the shared
 * screen size, the UI scale and the root's design height. BuildDrawList therefore sets the screen
 * size before it asks any panel for its widgets or clip rectangle.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {
std::vector<UIRoot*>& Roots() {
    static std::vector<UIRoot*> roots;
    return roots;
}
}  // namespace

UIRoot::ActiveHeight::operator int() const { return FittedHeight(design_, screenWidth, screenHeight, uiScale); }

// With a design height of 720 the design width is 1280. A 1024 x 768 screen needs 1280 * 768 /
// 1024 = 960 units of height to keep that width; a 2560 x 1080 one would need only 540, so 720
// stands. A scale of 1.5 then turns 720 into 480.
int UIRoot::FittedHeight(int designHeight, int width, int height, float scale) {
    const double designWidth = double(designHeight) * 16.0 / 9.0;
    const double tall = designWidth * double(std::max(1, height)) / double(std::max(1, width));
    const double fit = std::max(double(designHeight), tall);
    return int(std::lround(fit / double(std::clamp(scale, kMinScale, kMaxScale))));
}

void UIRoot::SetUIScale(float scale) {
    // A NaN would pass straight through clamp, so anything not finite falls back to 1.
    uiScale = std::isfinite(scale) ? std::clamp(scale, kMinScale, kMaxScale) : 1.0f;
}

float UIRoot::pixelSizeAdjustment() const {
    return screenHeight > 0 ? float(activeHeight) / float(screenHeight) : 1.0f;
}

glm::vec2 UIRoot::ScreenToUI(glm::vec2 px) const {
    return (px - glm::vec2(float(screenWidth), float(screenHeight)) * 0.5f) * pixelSizeAdjustment();
}

glm::vec2 UIRoot::UIToScreen(glm::vec2 ui) const {
    return ui / pixelSizeAdjustment() + glm::vec2(float(screenWidth), float(screenHeight)) * 0.5f;
}

glm::vec2 UIRoot::WorldToUI(const glm::vec3& world) const {
    return glm::vec2(transform()->InverseTransformPoint(world));
}

glm::vec3 UIRoot::UIToWorld(glm::vec2 ui) const { return transform()->TransformPoint({ui.x, ui.y, 0}); }

float UIRoot::uiWidth() const { return float(screenWidth) * pixelSizeAdjustment(); }

void UIRoot::SetScreenSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

const std::vector<UIRoot*>& UIRoot::list() { return Roots(); }

void UIRoot::OnEnable() { Roots().push_back(this); }
// The list holds plain pointers, so a root must leave it before it goes away.
void UIRoot::OnDisable() { std::erase(Roots(), this); }

void UIRoot::BuildDrawList(UIDrawList& out, int w, int h) {
    SetScreenSize(w, h);
    out.Clear();
    out.screenWidth = screenWidth;
    out.screenHeight = screenHeight;
    // Later panels are drawn over earlier ones; UITouchDispatcher::Raycast walks the same order
    // backwards.
    UIPanel::SortPanels();
    for (UIPanel* panel : UIPanel::list()) {
        if (!panel->isActiveAndEnabled()) continue;
        const UIRoot* root = panel->root();
        if (!root) continue;
        panel->CollectWidgets();
        UIDrawContext ctx;
        ctx.root = root;
        ctx.panelAlpha = panel->alpha;
        if (panel->clipping != UIPanel::Clipping::None) {
            ctx.clip = panel->ScreenClipRect(*root);
            ctx.clipped = true;
        }
        for (UIWidget* widget : panel->widgets()) widget->Fill(out, ctx);
    }
}

}  // namespace engine
