/*
 * Maps property names to setter functions, so that clips can drive transform axes, the active
 * switch and registered component fields by text. The table fills itself with the built-in names
 * on first use, and both registering and finding go through that one accessor.
 */
#include "engine/anim/AnimatedProperty.h"

#include <map>

#include "engine/core/Transform.h"

namespace engine {

namespace {
using Registry = std::map<std::string, AnimatedProperty::Setter, std::less<>>;

template <class Get, class Set>
void Axis(Registry& r, const std::string& base, Get get, Set set) {
    for (int axis = 0; axis < 3; ++axis) {
        // Axis 0, 1, 2 becomes x, y, z, as in "localPosition.y" for 1.
        std::string name = base + "." + char('x' + axis);
        r[name] = [axis, get, set](GameObject& go, float v) {
            Transform* t = go.transform();
            // Reads the whole vector and writes it back with one axis changed, so three separate
            // curves can drive one vector.
            glm::vec3 value = get(*t);
            value[axis] = v;
            set(*t, value);
            return true;
        };
    }
}

Registry& Properties() {
    // A function-local static exists as soon as anyone asks for it, so registration works even
    // during static initialisation.
    static Registry r = [] {
        Registry reg;
        Axis(
            reg, "localPosition", [](Transform& t) { return t.localPosition; },
            [](Transform& t, const glm::vec3& v) { t.localPosition = v; });
        Axis(
            reg, "localScale", [](Transform& t) { return t.localScale; },
            [](Transform& t, const glm::vec3& v) { t.localScale = v; });
        Axis(
            reg, "localEulerAngles", [](Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); });
        // On while above one half, as clips switch parts of a model on and off.
        reg["active"] = [](GameObject& go, float v) {
            go.SetActive(v > 0.5f);
            return true;
        };
        return reg;
    }();
    return r;
}
}  // namespace

void AnimatedProperty::RegisterSetter(std::string name, Setter setter) {
    // A name registered again replaces the earlier setter, built-in ones included.
    Properties()[std::move(name)] = std::move(setter);
}

const AnimatedProperty::Setter* AnimatedProperty::Find(std::string_view name) {
    auto& r = Properties();
    auto it = r.find(name);
    return it == r.end() ? nullptr : &it->second;
}

}  // namespace engine
