#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "game/persistence/UserInfo.h"

namespace engine {
class GameObject;
class UISprite;
class UITweener;
}  // namespace engine

namespace game {

// The HUD's crosshair: four bars pushed apart by the weapon's spread, a hit marker, the
// low-ammunition warning, and the overlays that replace the normal crosshair while zoomed.
class CrossHair : public engine::Behaviour {
public:
    // The colours a player may give the crosshair, by the profile's index, and their names' keys.
    static constexpr std::array<glm::vec3, UserInfo::kCrossHairColors> kPalette{
        {{1.0f, 1.0f, 1.0f}, {0.35f, 1.0f, 0.35f}, {1.0f, 0.9f, 0.2f}, {0.25f, 0.9f, 1.0f}, {1.0f, 0.35f, 0.9f}}};
    static constexpr std::array<const char*, UserInfo::kCrossHairColors> kColorKeys{
        "CrossHair_White", "CrossHair_Green", "CrossHair_Yellow", "CrossHair_Cyan", "CrossHair_Magenta"};

    CrossHair() { wantsUpdate_ = false; }

    engine::UISprite* left = nullptr;
    engine::UISprite* bottom = nullptr;
    engine::UISprite* right = nullptr;
    engine::UISprite* top = nullptr;
    engine::UISprite* hit = nullptr;
    glm::vec3 posLeft{0.0f}, posBottom{0.0f}, posRight{0.0f}, posTop{0.0f};
    engine::GameObject* defaultCrossHair = nullptr;
    engine::GameObject* zoomScope = nullptr;
    engine::GameObject* reloadAlert = nullptr;
    std::vector<engine::UITweener*> hitTweeners;

    void SetAccuracy(float a);
    void SetReloadAlert(bool on);
    void PlayHit();
    void ActivateAimingScope(bool on);
    void ActivateZoomScope(bool on);
    // The profile's colour and size on the normal crosshair's marks. The size is each mark's
    // own: the spread keeps its distances.
    void ApplyLook();

    void Start() override;
};

}  // namespace game
