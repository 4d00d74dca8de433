/*
 * Answers a press with a sound and a bullet hole taken from a pool that Awake fills under this
 * widget. OnPress gives the hole a random sprite and converts the touch from screen pixels to the
 * UI's own units.
 */
#include "game/weapons/UILogoDecal.h"

#include <array>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchDispatcher.h"

namespace game {

namespace {

// Built on the first call and shared, so a press does not put strings together; the names run from
// bullet_decal0 to bullet_decal9.
const std::array<std::string, UILogoDecal::kSpriteCount>& SpriteNames() {
    static const auto names = [] {
        std::array<std::string, UILogoDecal::kSpriteCount> n;
        for (int i = 0; i < UILogoDecal::kSpriteCount; ++i) n[size_t(i)] = "bullet_decal" + std::to_string(i);
        return n;
    }();
    return names;
}

}  // namespace

void UILogoDecal::Awake() {
    mRoot = GetComponentInParent<engine::UIRoot>();
    decals.Init(kDecalCount, "UI/UIBulletDecal", transform());
}

void UILogoDecal::OnPress(bool isDown) {
    if (!isDown) return;
    // Played before a hole is fetched, so the press is heard even when the pool returns none.
    if (auto* audio = GetComponent<engine::AudioSource>(); audio && audio->clip) audio->PlayOneShot(audio->clip);
    engine::GameObject* hole = decals.Get();
    if (!hole) return;
    hole->SetActive(true);
    if (auto* sprite = hole->GetComponent<engine::UISprite>()) {
        sprite->spriteName = SpriteNames()[size_t(engine::Random::Range(0, kSpriteCount))];
        sprite->MakePixelPerfect();
    }
    const float height = float(engine::UIRoot::screenHeight);
    // With an active height of 720 on a screen 1440 pixels high, k is 0.5 and a touch 200 pixels
    // right of the centre lands at x = 100.
    const float k = mRoot && height > 0.0f ? float(mRoot->activeHeight) / height : 1.0f;
    screenHalf = glm::vec2(float(engine::UIRoot::screenWidth), height) * 0.5f;
    const glm::vec2 touch = engine::UITouchDispatcher::lastTouchPosition;
    hole->transform()->localPosition = glm::vec3(k * (touch - screenHalf), 0.0f);
}

const engine::MessageTable* UILogoDecal::Messages() const {
    static const auto table = engine::MessageTable::Of<UILogoDecal>({
        {"OnPress", &UILogoDecal::OnPress},
    });
    return &table;
}

}  // namespace game
