#pragma once
#include <string>
#include "engine/ui/UIWidget.h"

namespace engine {

struct UISpriteData;

// A picture from a sprite atlas: drawn whole, nine-sliced, or partly (fillAmount of a
// horizontal, vertical or radial fill).
class UISprite : public UIWidget {
public:
    enum class Type { Simple, Sliced, Filled };

    std::string atlas;
    std::string spriteName;
    Type type = Type::Simple;
    UIFillType fillDirection = UIFillType::Horizontal;
    float fillAmount = 1;
    bool invert = false;

    const UISpriteData* GetAtlasSprite() const;
    // Size = the sprite's size in pixels (one pixel per UI unit), position snapped to whole units.
    void MakePixelPerfect() override;
    void Fill(UIDrawList& list, const UIDrawContext& ctx) override;
};

}  // namespace engine
