/*
 * Steps, wraps and turns scalars, angles and vectors without keeping any state; the caller holds
 * the velocity that SmoothDamp updates. The angle functions build on one another: Repeat wraps,
 * WrapAngle centres the result on zero, and DeltaAngle gives LerpAngle and MoveTowardsAngle their
 * short way round. RotateTowards joins Angle, FromToRotation and the scalar MoveTowards to change
 * direction and length separately.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::Mathf {

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float SmoothStep(float a, float b, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return b * t + a * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0.0f) return current;
    // The usual polynomial approximation of exp(-omega * dt) for a critically damped spring.
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Equal answers mean the step reached or passed the target: from 0 toward 10 an out of 10.2 is
    // pulled back to 10, and from 10 toward 0 an out of -0.2 becomes 0. Velocity is cleared so the
    // next call starts at rest.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

float Repeat(float t, float length) {
    // Written as a negated test so that a NaN length also returns 0.
    if (!(length > 0.0f)) return 0.0f;
    // floor rounds down, not toward zero, which is what wraps negatives: -30 with length 360 gives
    // -30 + 360 = 330.
    float r = t - std::floor(t / length) * length;
    // Rounding can land a hair outside for values just below a multiple of the length.
    return r >= length || r < 0.0f ? 0.0f : r;
}

float WrapAngle(float degrees) {
    float r = Repeat(degrees, 360.0f);
    return r > 180.0f ? r - 360.0f : r;
}

// From 350 to 10 the difference is -340, which Repeat makes 20, so the turn is +20.
float DeltaAngle(float current, float target) { return WrapAngle(target - current); }

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float d = DeltaAngle(current, target);
    if (std::fabs(d) <= maxDelta) return target;
    // Aims at current + d instead of target, so the scalar step goes the short way: from 350 to 10
    // by 5 gives 355.
    return MoveTowards(current, current + d, maxDelta);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    if (glm::dot(from, from) < kEpsilon * kEpsilon || glm::dot(to, to) < kEpsilon * kEpsilon) return 0.0f;
    // atan2 keeps small angles exact where acos of a dot product near 1 would not.
    return glm::degrees(std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)));
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    float a = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    glm::vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test matters for a negative maxDistance, where equal points would otherwise divide
    // by zero below.
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + d * (maxDistance / dist);
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
    if (maxLength <= 0.0f) return glm::vec3(0.0f);
    float sq = glm::dot(v, v);
    return sq > maxLength * maxLength ? v * (maxLength / std::sqrt(sq)) : v;
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    if (glm::dot(from, from) < kEpsilon * kEpsilon || glm::dot(to, to) < kEpsilon * kEpsilon) return identity;
    glm::vec3 f = glm::normalize(from), t = glm::normalize(to);
    float d = glm::dot(f, t);
    if (d > 1.0f - kEpsilon) return identity;
    if (d < -1.0f + kEpsilon) {
        // Any axis at right angles to `from` will do; take one away from it so the cross product is sound.
        glm::vec3 other = std::fabs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(glm::cross(f, other)));
    }
    // Half-way quaternion: (1 + cos, sin * axis) normalised is the rotation by the full angle.
    glm::vec3 c = glm::cross(f, t);
    // At a right angle d is 0 and c has length 1, so normalising gives w = 0.7071, the cosine of
    // half of 90 degrees.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxDegrees, float maxMagnitudeDelta) {
    float lc = glm::length(current), lt = glm::length(target);
    // A vector this short has no usable direction, so it moves in a straight line instead of
    // turning.
    if (lc < kEpsilon || lt < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    glm::vec3 from = current / lc, to = target / lt;
    float length = MoveTowards(lc, lt, maxMagnitudeDelta);
    if (Angle(from, to) <= maxDegrees) return to * length;
    // A negative limit does not turn away from the target; only the length changes.
    if (maxDegrees <= 0.0f) return from * length;
    glm::vec3 axis = glm::axis(FromToRotation(from, to));
    return glm::normalize(glm::angleAxis(glm::radians(maxDegrees), axis) * from) * length;
}

}  // namespace engine::Mathf
