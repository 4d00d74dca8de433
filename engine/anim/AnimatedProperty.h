#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Float properties clips may animate by name. Built in: "localPosition.x|y|z",
// "localScale.x|y|z" and "localEulerAngles.x|y|z" of the transform, and "active" (the
// object is active while the value is above one half). Components add their
// fields with Register<T>("SlowMotion.timeScale", &SlowMotion::timeScale).
class AnimatedProperty {
public:
    using Setter = std::function<bool(GameObject&, float)>;  // false when the object lacks it

    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the table
    static void Register(std::string name, float T::*field) {
        RegisterSetter(std::move(name), [field](GameObject& go, float v) {
            T* c = FindComponent<T>(go);
            if (!c) return false;
            c->*field = v;
            return true;
        });
    }
    static void RegisterSetter(std::string name, Setter setter);

    // Null when no property of that name exists.
    static const Setter* Find(std::string_view name);

private:
    template <class T>
    static T* FindComponent(GameObject& go);
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* AnimatedProperty::FindComponent(GameObject& go) {
    return go.GetComponent<T>();
}
}  // namespace engine
