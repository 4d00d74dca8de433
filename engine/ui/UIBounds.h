#pragma once
#include <glm/glm.hpp>

namespace engine {

class Transform;

// An axis-aligned box in some transform's space.
struct UIBounds {
    glm::vec3 min{0}, max{0};
    bool valid = false;

    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    void Encapsulate(const glm::vec3& p);

    // Every active, enabled widget at or below `content`, in the space of `relativeTo`.
    static UIBounds OfWidgets(const Transform* relativeTo, const Transform* content);
};

}  // namespace engine
