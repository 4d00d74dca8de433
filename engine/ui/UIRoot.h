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
    // The screens are made for a 16:9 screen as tall as the height a scene sets here. Reading it
    // gives the height the root has on the current screen: taller where the screen is narrower
    // than 16:9, so the width the screens are made for still fits, then divided by the UI scale.
    class ActiveHeight {
    public:
        explicit constexpr ActiveHeight(int design) : design_(design) {}
        ActiveHeight& operator=(int design) {
            design_ = design;
            return *this;
        }
        operator int() const;
        int design() const { return design_; }

    private:
        int design_;
    };

    UIRoot() { wantsUpdate_ = false; }

    ActiveHeight activeHeight{720};

    // UI units per screen pixel.
    float pixelSizeAdjustment() const;
    glm::vec2 ScreenToUI(glm::vec2 screenPixels) const;
    glm::vec2 UIToScreen(glm::vec2 ui) const;
    // Converts a point of any transform's world space into this root's UI space and back.
    glm::vec2 WorldToUI(const glm::vec3& world) const;
    glm::vec3 UIToWorld(glm::vec2 ui) const;
    float uiWidth() const;  // screen width in UI units
    float uiHeight() const { return float(activeHeight); }

    // The screen the interface is laid out for. The platform sets it; BuildDrawList refreshes it.
    static inline int screenWidth = 1280;
    static inline int screenHeight = 720;
    static void SetScreenSize(int width, int height);

    // The player's UI scale: above 1 everything measured in UI units looks bigger.
    static constexpr float kMinScale = 0.75f, kMaxScale = 1.5f;
    static inline float uiScale = 1.0f;
    static void SetUIScale(float scale);
    // The height in units of a root made for `designHeight` on a `width` x `height` screen.
    static int FittedHeight(int designHeight, int width, int height, float scale);

    static const std::vector<UIRoot*>& list();

    // Every visible widget of every root, in draw order: panels by depth, widgets by depth.
    static void BuildDrawList(UIDrawList& out, int screenWidth, int screenHeight);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
