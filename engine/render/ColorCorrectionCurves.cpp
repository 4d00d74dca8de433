/*
 * Lists the enabled effects in the order they were enabled, so the longest enabled one is active,
 * and computes the colour change for a pixel.
 */
#include "engine/render/ColorCorrectionCurves.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<ColorCorrectionCurves*>& Live() {
    static std::vector<ColorCorrectionCurves*> v;
    return v;
}
}  // namespace

ColorCorrectionCurves::~ColorCorrectionCurves() { OnDisable(); }

void ColorCorrectionCurves::OnEnable() {
    if (!listed_) Live().push_back(this);
    listed_ = true;
}

void ColorCorrectionCurves::OnDisable() {
    if (!listed_) return;
    auto& v = Live();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    listed_ = false;
}

ColorCorrectionCurves* ColorCorrectionCurves::active() { return Live().empty() ? nullptr : Live().front(); }

glm::vec3 ColorCorrectionCurves::Apply(const glm::vec3& rgb) const {
    float luma = glm::dot(rgb, glm::vec3(0.299f, 0.587f, 0.114f));
    glm::vec3 c = glm::mix(glm::vec3(luma), rgb, saturation);
    // Spreads values around middle grey, which stays fixed: at contrast 1.1, 0.7 becomes 0.72.
    // Nothing is clamped until the gain is applied.
    c = (c - 0.5f) * contrast + 0.5f;
    return glm::clamp(c * gain, 0.0f, 1.0f);
}

}  // namespace engine
