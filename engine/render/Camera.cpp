/*
 * Turns a camera's transform, vertical field of view and screen rectangle into matrices, and
 * converts points between world, viewport (0..1) and screen pixels. Screen conversions go through
 * viewport space, so the perspective maths sits in one forward function and one inverse. z stays
 * the distance along the view throughout, which lets a converted point be converted back. Enabling
 * and disabling keep the camera in the registry list that both the main-camera lookup and the
 * frame builder walk.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"

namespace engine {

// The registry holds raw pointers, so the camera must leave it before its memory goes.
Camera::~Camera() { OnDisable(); }
void Camera::OnEnable() { RenderRegistry::Add(RenderRegistry::cameras_, this, registryIndex_); }
void Camera::OnDisable() { RenderRegistry::Remove(RenderRegistry::cameras_, this, registryIndex_); }

Camera* Camera::main() {
    for (Camera* c : RenderRegistry::cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

glm::vec4 Camera::pixelRect() const {
    const float w = float(Screen::width), h = float(Screen::height);
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    // A viewport of zero height gives 1 instead of a division by zero.
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Inverts cameraToWorldMatrix without a general matrix inverse: the translation is undone
    // first, then the rotation. The conjugate is the inverse only while the rotation is a unit
    // quaternion.
    return glm::mat4_cast(glm::conjugate(t->rotation())) * glm::translate(glm::mat4(1.0f), -t->position());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::viewProjectionMatrix() const {
    return projectionMatrix() * glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * worldToCameraMatrix();
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 local = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    float z = local.z;
    // Perspective divide by depth; a point behind the camera mirrors, as a projection does.
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Keeps the divisor off zero for a point level with the camera. At 60 degrees and aspect 1, a
    // point 10 ahead and 5.77 to the right gives x = 1, the right edge.
    float d = std::abs(z) > 1e-6f ? z : 1e-6f;
    float x = local.x / (d * tanHalf * aspect());
    float y = local.y / (d * tanHalf);
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    glm::vec4 r = pixelRect();
    return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::vec3 local((v.x * 2.0f - 1.0f) * v.z * tanHalf * aspect(), (v.y * 2.0f - 1.0f) * v.z * tanHalf, v.z);
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
    // v.z plays no part; the two clip distances replace it.
    glm::vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    glm::vec3 farPoint = ViewportToWorldPoint({v.x, v.y, farClipPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const glm::vec3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace engine
