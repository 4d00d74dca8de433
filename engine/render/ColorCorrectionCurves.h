#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

// A screen effect on a camera: saturation, contrast and per-channel gain applied to the finished
// frame. Switched with SetEnabled; the renderer applies the first enabled one it finds.
class ColorCorrectionCurves final : public Behaviour {
public:
    ColorCorrectionCurves() { wantsUpdate_ = false; }
    ~ColorCorrectionCurves() override;

    float saturation = 1.25f;
    float contrast = 1.1f;
    glm::vec3 gain{1.0f, 1.0f, 1.0f};

    glm::vec3 Apply(const glm::vec3& rgb) const;  // what the screen pass does to one pixel
    static ColorCorrectionCurves* active();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool listed_ = false;
};

}  // namespace engine
