#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ray.h"

namespace engine {

// A view into the world. Cameras are drawn in order of `depth`; a camera that clears only depth
// draws over the ones before it (the weapon view over the world). Looks along its +Z.
// Screen points are pixels from the bottom-left of the screen, z the distance along the view.
class Camera final : public Behaviour {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    Camera() { wantsUpdate_ = false; }
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    glm::vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport: x, y, width, height in 0..1 of the screen
    uint32_t cullingMask = LayerMask::Everything;

    // The enabled camera tagged "MainCamera" (the first one found), or null.
    static Camera* main();

    glm::vec4 pixelRect() const;  // x, y, width, height in pixels
    int pixelWidth() const { return int(pixelRect().z); }
    int pixelHeight() const { return int(pixelRect().w); }
    float aspect() const;

    // World to camera space, camera space with +Z forward (scale of the transform is ignored).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    // Right-handed GL clip space: camera +Z becomes -Z before the projection.
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const;  // projection * flip * worldToCamera

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;      // z = distance from the camera
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;  // z = distance from the camera
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const glm::vec3& screen) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const { return ScreenPointToRay(glm::vec3(screen, 0.0f)); }
    Ray ViewportPointToRay(const glm::vec3& viewport) const;

    bool Culls(int layer) const { return !LayerMask{cullingMask}.Contains(layer); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
};

}  // namespace engine
