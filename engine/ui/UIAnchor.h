#pragma once
#include <vector>
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"

namespace engine {

// Keeps its object at a side or corner of the screen's safe area (in the root's UI space)
// whatever the aspect ratio, plus an offset in UI units.
class UIAnchor : public Behaviour {
public:
    enum class Side { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

    Side side = Side::Center;
    glm::vec2 offset{0};
    // Where a place that suits one shape would crowd another: the first entry whose range of
    // aspect ratios (width / height, the maximum excluded) holds the safe area's replaces `offset`.
    struct ShapeOffset {
        float minAspect, maxAspect;
        glm::vec2 offset;
    };
    std::vector<ShapeOffset> shapeOffsets;
    bool runOnlyOnce = false;

    void Apply();
    void OnEnable() override { Apply(); }
    void Update() override;

private:
    bool done_ = false;
};

}  // namespace engine
