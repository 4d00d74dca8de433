#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// Marks one hit collider of a unit's body with its body part and damage weight.
class DamageObject : public engine::Behaviour {
public:
    enum class Part { Head = 0, Body = 1, Leg = 2, Vehicle = 3 };

    DamageObject() { wantsUpdate_ = false; }

    Part part = Part::Body;
    float damageWeight = 1.0f;
    std::string effect;
    int unitID = 0;
    float defaultDamageWeinght = 1.0f;

    // Captures the template's weight, so Reset can undo changes made during play.
    void Awake() override { defaultDamageWeinght = damageWeight; }
    void Reset() { damageWeight = defaultDamageWeinght; }
    void SetUnitID(int id) { unitID = id; }
};

}  // namespace game
