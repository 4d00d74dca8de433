/*
 * Finds where a ray first meets a Bullet collision shape by solving each primitive's geometry
 * directly. RayTestShape picks the solver by shape type, calls itself for the children of a
 * compound and keeps the nearest hit, while RayCapsule leans on RaySphere for its round ends.
 * Directions must have unit length, because the ray parameter is handed back as a distance. A hit
 * is written only when the result is true, so a miss leaves the caller's values alone.
 */
#include "engine/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {
glm::vec3 G(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Solves t*t + 2*b*t + cc = 0 for the nearer root. From 5 units away, aimed at the centre of a
// sphere of radius 1, b is -5, cc is 24 and disc is 1, so t is 4.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float& t, glm::vec3& n) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d);
    float cc = glm::dot(m, m) - r * r;
    if (cc <= 0) return false;  // inside
    if (b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    n = (m + d * t) / r;
    return true;
}

}  // namespace

bool RayCapsule(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, float r, float& t,
                glm::vec3& n) {
    glm::vec3 ab = b - a, ao = o - a;
    float abab = glm::dot(ab, ab);
    // Coinciding ends make a sphere, and the divisions by abab below would blow up.
    if (abab < 1e-12f) return RaySphere(o, d, a, r, t, n);
    // Inside test: distance from origin to the segment.
    float s0 = std::clamp(glm::dot(ao, ab) / abab, 0.0f, 1.0f);
    glm::vec3 q0 = a + ab * s0;
    if (glm::dot(o - q0, o - q0) <= r * r) return false;
    float abd = glm::dot(ab, d), abao = glm::dot(ab, ao);
    // The squared distance to the axis line, multiplied by abab, gives A*t*t + 2*B*t + C = 0. For
    // a (0,-1,0), b (0,1,0), radius 0.5 and a ray from (3,0,0) along -x, A is 4, B is -12, C is 35
    // and tc is 2.5.
    float A = abab - abd * abd;
    float B = abab * glm::dot(ao, d) - abao * abd;
    float C = abab * glm::dot(ao, ao) - abao * abao - r * r * abab;
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 bestN(0.0f);
    // A falls to zero when the ray runs along the axis; then only the round ends can be hit.
    if (A > 1e-12f) {
        float disc = B * B - A * C;
        if (disc >= 0) {
            float tc = (-B - std::sqrt(disc)) / A;
            // Position along the axis, still multiplied by abab, so 0 to abab spans the segment.
            float s = abao + tc * abd;
            if (tc >= 0 && s >= 0 && s <= abab) {
                best = tc;
                glm::vec3 p = o + d * tc;
                bestN = (p - (a + ab * (s / abab))) / r;
            }
        }
    }
    float ts;
    glm::vec3 ns;
    // Only the half of the sphere beyond the segment's end is capsule surface; the other half lies
    // inside the cylinder.
    if (RaySphere(o, d, a, r, ts, ns) && ts < best && glm::dot(o + d * ts - a, ab) <= 0) {
        best = ts;
        bestN = ns;
    }
    if (RaySphere(o, d, b, r, ts, ns) && ts < best && glm::dot(o + d * ts - b, ab) >= 0) {
        best = ts;
        bestN = ns;
    }
    if (!std::isfinite(best)) return false;
    t = best;
    n = bestN;
    return true;
}

namespace {
// Intersects the spans in which the ray is between each pair of faces. The last face entered gives
// the distance and the normal.
bool RayBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& half, float& t, glm::vec3& n) {
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            // A ray parallel to these faces either misses outright or is not limited by them.
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-half[i] - o[i]) * inv, t2 = (half[i] - o[i]) * inv;
        float s = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0) return false;  // inside, or behind
    t = tmin;
    n = glm::vec3(0.0f);
    n[axis] = sign;
    return true;
}
}  // namespace

bool RayTestShape(const btCollisionShape* shape, const btTransform& world, const glm::vec3& origin,
                  const glm::vec3& direction, float maxDistance, RayShapeHit& hit, bool& known) {
    known = true;
    float t = 0;
    glm::vec3 n(0.0f);
    bool found = false;
    switch (shape->getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            auto* s = static_cast<const btSphereShape*>(shape);
            found = RaySphere(origin, direction, G(world.getOrigin()), s->getRadius(), t, n);
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(shape);
            // The half height excludes the round ends, so this reaches from the middle to the
            // centre of an end sphere.
            glm::vec3 axis = G(world.getBasis().getColumn(c->getUpAxis())) * c->getHalfHeight();
            glm::vec3 centre = G(world.getOrigin());
            found = RayCapsule(origin, direction, centre - axis, centre + axis, c->getRadius(), t, n);
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            auto* b = static_cast<const btBoxShape*>(shape);
            // The transform is rigid, so a distance measured in the box's frame holds in the world
            // too.
            btTransform inv = world.inverse();
            btVector3 lo = inv * btVector3(origin.x, origin.y, origin.z);
            btVector3 ld = inv.getBasis() * btVector3(direction.x, direction.y, direction.z);
            glm::vec3 ln;
            found = RayBox(G(lo), G(ld), G(b->getHalfExtentsWithMargin()), t, ln);
            if (found) n = G(world.getBasis() * btVector3(ln.x, ln.y, ln.z));
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < c->getNumChildShapes(); ++i) {
                RayShapeHit h;
                bool k;
                // Each hit shortens the reach for the remaining children; at equal distance the
                // later child wins.
                float limit = found ? hit.distance : maxDistance;
                if (RayTestShape(c->getChildShape(i), world * c->getChildTransform(i), origin, direction, limit, h, k) &&
                    h.distance <= limit) {
                    hit = h;
                    hit.child = i;
                    found = true;
                }
                // One untestable child makes the whole answer unknown, even if another child was
                // hit.
                known = known && k;
            }
            return found;
        }
        default: known = false; return false;
    }
    if (!found || t > maxDistance) return false;
    hit.distance = t;
    hit.normal = glm::normalize(n);
    hit.child = -1;
    return true;
}

}  // namespace engine
