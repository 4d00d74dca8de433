/*
 * Turns an object toward a target or back to a saved pose, in its parent's frame. SetBaseTarget
 * stores the target and frozen axes and makes one turn at once; LateUpdate then continues each
 * frame, unless ReturnToPrevAngle has switched it to the saved pose.
 */
#include "game/controls/SmoothLookAtTransform.h"

#include "engine/core/Time.h"

namespace game {

using engine::Quaternion::Euler;
using engine::Quaternion::ToEuler;

void SmoothLookAtTransform::Awake() { cachedTransform = transform(); }

// Fetches the transform on demand, so SetBaseTarget also works before Awake has run.
engine::Transform* SmoothLookAtTransform::Own() {
    if (!cachedTransform) cachedTransform = transform();
    return cachedTransform;
}

void SmoothLookAtTransform::updateTarget(bool imm) {
    engine::Transform* target = baseTarget.Get();
    if (!target) return;
    engine::Transform* self = Own();
    glm::vec3 d = target->position() - self->position();
    // The rotation written below is local, so the direction has to be in the parent's frame too; a
    // turned parent would otherwise skew the aim.
    if (self->parent()) d = self->parent()->InverseTransformDirection(d);
    glm::quat r = engine::Quaternion::LookRotation(d);
    // A gradual turn covers a share of the remaining angle: at speed 3 and a frame of 1/60 second,
    // that is 0.05.
    glm::vec3 angles =
        imm ? ToEuler(r) : ToEuler(engine::Quaternion::Slerp(self->localRotation, r, engine::Time::deltaTime * speed));
    // Starts from the present angles so that a frozen axis keeps its own.
    glm::vec3 result = self->localEulerAngles();
    if (!(constraints & FreezeRotationX)) result.x = angles.x;
    if (!(constraints & FreezeRotationY)) result.y = angles.y;
    if (!(constraints & FreezeRotationZ)) result.z = angles.z;
    self->SetLocalEulerAngles(result);
}

void SmoothLookAtTransform::LateUpdate() {
    // The return has no end of its own; it holds the saved pose until SetBaseTarget clears the
    // flag.
    if (onReturnToPrev) {
        engine::Transform* self = Own();
        self->localRotation = engine::Quaternion::Slerp(self->localRotation, Euler(prevLocalEulerAngles),
                                                        engine::Time::deltaTime * speed);
        return;
    }
    updateTarget(isLookAtImmediately);
}

void SmoothLookAtTransform::SetBaseTarget(engine::Transform* target, bool isImm) {
    SetBaseTarget(target, isImm, FreezeRotationX | FreezeRotationZ, false);
}

void SmoothLookAtTransform::SetBaseTarget(engine::Transform* target, bool isImm, int c, bool savePrevAngle) {
    // The pose must be saved before updateTarget below starts turning the object.
    if (savePrevAngle) prevLocalEulerAngles = Own()->localEulerAngles();
    onReturnToPrev = false;
    baseTarget = target;
    constraints = c;
    updateTarget(isImm);
}

}  // namespace game
