/*
 * Converts the pixel insets to UI units and takes them off a screen rectangle centred on the
 * origin.
 */
#include "engine/ui/UISafeArea.h"

#include "engine/ui/UIRoot.h"

namespace engine {

UISafeArea UISafeArea::Of(const UIRoot& root) {
    const float k = root.pixelSizeAdjustment();
    const glm::vec2 half(root.uiWidth() * 0.5f, root.uiHeight() * 0.5f);
    return {{-half.x + insets.left * k, -half.y + insets.bottom * k},
            {half.x - insets.right * k, half.y - insets.top * k}};
}

}  // namespace engine
