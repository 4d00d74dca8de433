#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale relative to the parent. Axes: +X right, +Y up, +Z forward;
// Euler angles in degrees, applied Z, then X, then Y.
class Transform final : public Component {
public:
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Transform* parent() const { return parent_; }
    // Changes whenever any transform changes its parent.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    Transform* root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Room for n children, for an object that takes others in and lets them go in play.
    void ReserveChildren(size_t n) { children_.reserve(n); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // Child by path of names separated by '/', e.g. "Anchor BottomLeft/FireLeft"; a bare name is
    // looked for through all descendants (children first). Null when absent.
    Transform* Find(std::string_view path) const;

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    const glm::mat4& worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 TransformVector(const glm::vec3& v) const;
    glm::vec3 InverseTransformVector(const glm::vec3& v) const;

    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0}) { LookAt(target.position(), worldUp); }
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);

    struct WorldCache {
        glm::vec3 position{0.0f};  // the local values the cache was built from
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        uint64_t parentStamp = 0;
        uint64_t stamp = 0;         // new with every rebuild; 0: never built
        uint64_t inverseStamp = 0;  // the stamp the inverse was taken at
        glm::mat4 world{1.0f};
        glm::mat4 inverse{1.0f};
        glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 worldScale{1.0f};
    };
    // World matrix, rotation and scale from one walk of the parent chain, for callers that need
    // several of them (each accessor above walks the chain on its own). `stamp` changes with them.
    const WorldCache& world() const {
        Refresh();
        return cache_;
    }

private:
    Transform* FindInDescendants(std::string_view name) const;  // children first, then depth-first
    // Brings the cached world matrix, rotation and scale up to date with the local values and
    // the parent chain. The local fields are public, so the cache checks them rather than
    // relying on setters.
    void Refresh() const;
    friend class GameObject;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    static inline uint64_t hierarchyVersion_ = 1;

    mutable WorldCache cache_;
    static inline uint64_t nextStamp_ = 0;
};

// Rotation helpers with the engine's conventions.
namespace Quaternion {
glm::quat Euler(const glm::vec3& degrees);
glm::quat Euler(float x, float y, float z);
glm::vec3 ToEuler(const glm::quat& q);  // degrees, each in [0, 360)
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
float Angle(const glm::quat& a, const glm::quat& b);               // degrees
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);  // t clamped to [0, 1]
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
}  // namespace Quaternion

}  // namespace engine
