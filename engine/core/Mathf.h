#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The small scalar and vector maths the game repeats: angles in degrees (as Euler angles are),
// stepping a value toward a target by at most so much per frame, clamping lengths.
// Rotation-to-rotation helpers (angle between two rotations, Slerp, turning one rotation toward
// another) sit beside Transform in Quaternion.
namespace Mathf {

inline constexpr float kEpsilon = 1e-6f;

constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// a..b at t, t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// a..b eased slow at both ends (Hermite), t clamped to [0, 1].
float SmoothStep(float a, float b, float t);
// Critically damped approach of `current` to `target` in about `smoothTime` seconds; `velocity`
// carries from call to call. It never overshoots: reaching the target stops it there.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
// Where v lies between a and b as 0..1 (clamped); 0 when a and b coincide.
float InverseLerp(float a, float b, float v);
// t wrapped into [0, length) (negative t wraps too); 0 for a length of 0 or less.
float Repeat(float t, float length);
// An angle in degrees brought into (-180, 180]: 350 is -10, -190 is 170.
float WrapAngle(float degrees);
// The shortest turn from `current` to `target` in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Interpolates angles the short way round, t clamped to [0, 1].
float LerpAngle(float a, float b, float t);
// `current` moved toward `target` by at most `maxDelta`, never past it (a negative maxDelta moves away).
float MoveTowards(float current, float target, float maxDelta);
// As MoveTowards for angles: takes the short way round and lands exactly on `target`.
float MoveTowardsAngle(float current, float target, float maxDelta);

// The unsigned angle between two directions in degrees, [0, 180]; 0 when either is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Angle(from, to) signed by the turn about `axis`, counted as Euler angles count: about +Y,
// forward (+Z) to right (+X) is +90.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
// `current` moved toward `target` by at most `maxDistance`, landing exactly on it when closer.
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// `v` shortened to at most `maxLength`, direction kept.
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
// The rotation that turns direction `from` onto direction `to` along the shortest arc. Opposite
// directions turn half a circle about an axis perpendicular to `from`; a zero vector gives identity.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// Turns direction `current` toward `target` by at most `maxDegrees` and changes its length
// toward the target's by at most `maxMagnitudeDelta`.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxDegrees, float maxMagnitudeDelta);

}  // namespace Mathf
}  // namespace engine
