#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

// An object template: a builder that fills a fresh root object. Every Instantiate builds a
// new tree; Awake and OnEnable run once the whole tree and its values are in place.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) const;

private:
    std::string name_;
    Builder build_;
};

}  // namespace engine
