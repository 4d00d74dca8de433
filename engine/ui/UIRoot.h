#pragma once
#include <vector>
#include <glm/glm.hpp>
#include "engine/core/Behaviour.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

// The top of a widget tree. Its space is measured in UI units from the screen centre (x right,
// y up); the screen is activeHeight units tall whatever its pixel height, so its width in units
// follows the aspect ratio.
class UIRoot : public Behaviour {
public:
    UIRoot() { wantsUpdate_ = false; }

    int activeHeight = 720;

    // UI units per screen pixel.
    float pixelSizeAdjustment() const;
    glm::vec2 ScreenToUI(glm::vec2 screenPixels) const;
    glm::vec2 UIToScreen(glm::vec2 ui) const;
    // Converts a point of any transform's world space into this root's UI space and back.
    glm::vec2 WorldToUI(const glm::vec3& world) const;
    glm::vec3 UIToWorld(glm::vec2 ui) const;
    float uiWidth() const;   // screen width in UI units
    float uiHeight() const { return float(activeHeight); }

    // The screen the interface is laid out for. The platform sets it; BuildDrawList refreshes it.
    static inline int screenWidth = 1280;
    static inline int screenHeight = 720;
    static void SetScreenSize(int width, int height);

    static const std::vector<UIRoot*>& list();

    // Every visible widget of every root, in draw order: panels by depth, widgets by depth.
    static void BuildDrawList(UIDrawList& out, int screenWidth, int screenHeight);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
