/*
 * Turns a sprite's settings into one UIDrawQuad for the draw list. Fill reads drawMatrix_ and
 * drawAlpha_, so both must be up to date before it runs.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIRoot.h"

namespace engine {

const UISpriteData* UISprite::GetAtlasSprite() const {
    const UIAtlas* a = UIAtlas::Find(atlas);
    return a ? a->GetSprite(spriteName) : nullptr;
}

void UISprite::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    // A sliced sprite keeps its size, since it is meant to stretch; an unknown atlas also leaves
    // the size alone.
    if (const UISpriteData* s = GetAtlasSprite(); s && type != Type::Sliced) {
        width = s->width;
        height = s->height;
    }
}

void UISprite::Fill(UIDrawList& list, const UIDrawContext& ctx) {
    float a = drawAlpha_;
    if (a <= 0.001f || spriteName.empty()) return;
    if (type == Type::Filled && fillAmount <= 0.0f) return;
    UIDrawQuad q;
    q.atlas = atlas;
    q.sprite = spriteName;
    // The rect is the unrotated box; the rotation travels separately.
    q.rect = ScreenRect(*ctx.root, drawMatrix_);
    q.rotation = Rotation(drawMatrix_);
    // drawAlpha_ replaces the colour's own alpha.
    q.color = glm::vec4(glm::vec3(color), a);
    if (type == Type::Filled) {
        q.fill = fillDirection;
        q.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
        q.fillInvert = invert;
    }
    q.sliced = type == Type::Sliced;
    q.clip = ctx.clip;
    q.clipped = ctx.clipped;
    list.Add(q);
}

}  // namespace engine
