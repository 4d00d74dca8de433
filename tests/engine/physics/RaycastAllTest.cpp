#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Physics;
using dvec3 = glm::dvec3;

// One shape of the scene in double precision, for an exact answer independent of the engine's
// float ray tests: the signed distance from a point to its surface (negative inside).
struct Shape {
    enum Kind { Box, Sphere, Capsule } kind;
    engine::Collider* collider;
    dvec3 position;
    glm::dquat rotation;
    dvec3 half;       // box
    double radius;    // sphere, capsule
    double halfAxis;  // capsule: half the length of its core segment along local Y

    double Distance(const dvec3& world) const {
        dvec3 p = glm::inverse(rotation) * (world - position);
        switch (kind) {
            case Box: {
                dvec3 q = glm::abs(p) - half;
                return glm::length(glm::max(q, dvec3(0.0))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0);
            }
            case Sphere: return glm::length(p) - radius;
            case Capsule: {
                double y = std::clamp(p.y, -halfAxis, halfAxis);
                return glm::length(p - dvec3(0, y, 0)) - radius;
            }
        }
        return 0;
    }
    // The least distance along the segment (the distance of a convex shape is convex along a line).
    double Closest(const dvec3& a, const dvec3& b) const {
        double lo = 0, hi = 1;
        for (int i = 0; i < 90; ++i) {
            double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            if (Distance(a + (b - a) * m1) < Distance(a + (b - a) * m2))
                hi = m2;
            else
                lo = m1;
        }
        return Distance(a + (b - a) * lo);
    }
};

class RaycastAllTest : public testing_support::EngineTest {
protected:
    std::vector<Shape> shapes;
    std::mt19937 rng;
    float U(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::vec3 Point(float r) { return {U(-r, r), U(-r, r), U(-r, r)}; }

    void BuildScene(unsigned seed) {
        rng.seed(seed);
        for (int i = 0; i < 24; ++i) {
            auto* go = GameObject::Create("shape" + std::to_string(i));
            glm::vec3 at = Point(5.0f);
            glm::quat turn = glm::normalize(glm::quat(U(-1, 1), U(-1, 1), U(-1, 1), U(-1, 1)));
            go->transform()->SetPosition(at);
            go->transform()->SetRotation(turn);
            Shape s{Shape::Box, nullptr, dvec3(at), glm::dquat(turn), dvec3(0), 0, 0};
            switch (i % 3) {
                case 0: {
                    auto* box = go->AddComponent<engine::BoxCollider>();
                    box->size = {U(0.3f, 2.0f), U(0.3f, 2.0f), U(0.3f, 2.0f)};
                    s.collider = box;
                    s.half = dvec3(box->size) * 0.5;
                    break;
                }
                case 1: {
                    auto* ball = go->AddComponent<engine::SphereCollider>();
                    ball->radius = U(0.2f, 1.0f);
                    s.kind = Shape::Sphere;
                    s.collider = ball;
                    s.radius = ball->radius;
                    break;
                }
                default: {
                    auto* cap = go->AddComponent<engine::CapsuleCollider>();
                    cap->radius = U(0.2f, 0.6f);
                    cap->height = U(1.3f, 2.5f);
                    s.kind = Shape::Capsule;
                    s.collider = cap;
                    s.radius = cap->radius;
                    s.halfAxis = cap->height * 0.5 - cap->radius;
                    break;
                }
            }
            shapes.push_back(s);
        }
        Physics::SyncTransforms();
    }

    // Rays of three sorts: anywhere, grazing a box edge or a round surface, and from inside a shape.
    engine::Ray RandomRay(int i) {
        const Shape& s = shapes[size_t(rng() % shapes.size())];
        glm::vec3 dir = glm::normalize(Point(1.0f) + glm::vec3(0.001f));
        switch (i % 3) {
            case 0: return {Point(8.0f), dir};
            case 1: {
                // A point just off an edge of a box or the surface of a round shape, reached from afar.
                dvec3 local;
                if (s.kind == Shape::Box) {
                    local = s.half * dvec3(rng() % 2 ? 1 : -1, rng() % 2 ? 1 : -1, U(-1, 1));
                } else {
                    local = glm::normalize(dvec3(Point(1.0f))) * s.radius;
                }
                local *= 1.0 + double(U(-0.03f, 0.03f));
                glm::vec3 target = glm::vec3(s.position + s.rotation * local);
                return {target - dir * U(2.0f, 10.0f), dir};
            }
            default: return {glm::vec3(s.position) + Point(0.15f), dir};
        }
    }
};

TEST_F(RaycastAllTest, HitSetsMatchTheExactAnswerAndBulletDiffersOnlyOnGrazingRays) {
    constexpr float kLength = 30.0f;
    int rays = 0, hits = 0, grazingDisagreements = 0;
    std::vector<engine::RaycastHit> found;
    for (unsigned seed : {1u, 2u, 3u}) {
        for (auto& s : shapes) GameObject::Destroy(s.collider->gameObject());
        Step();
        shapes.clear();
        BuildScene(seed);
        btCollisionWorld* world = engine::PhysicsWorld::Get().world();
        for (int i = 0; i < 2000; ++i, ++rays) {
            engine::Ray ray = RandomRay(i);
            Physics::RaycastAll(ray, found, kLength);
            hits += int(found.size());
            glm::vec3 end = ray.origin + ray.direction * kLength;
            btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z), to(end.x, end.y, end.z);
            btCollisionWorld::AllHitsRayResultCallback bullet(from, to);
            world->rayTest(from, to, bullet);

            for (const Shape& s : shapes) {
                bool ours = std::any_of(found.begin(), found.end(), [&](auto& h) { return h.collider == s.collider; });
                bool theirs = false;
                for (int k = 0; k < bullet.m_collisionObjects.size(); ++k)
                    theirs |= engine::PhysicsWorld::ColliderOf(bullet.m_collisionObjects[k], -1) == s.collider;
                const double start = s.Distance(dvec3(ray.origin));
                const double closest = s.Closest(dvec3(ray.origin), dvec3(end));
                const bool exact = start > 0 && closest <= 0;
                // Within float rounding of the surface either answer is right.
                if (std::abs(start) > 1e-4 && std::abs(closest) > 1e-4) {
                    EXPECT_EQ(ours, exact) << "seed " << seed << " ray " << i << " " << s.collider->gameObject()->name
                                           << " start " << start << " closest " << closest;
                }
                if (ours == theirs) continue;
                // Bullet's convex cast stops within a tolerance of the surface: it takes rays that
                // pass close by as hits and rays that start close by as starting inside. How close
                // varies with the compiler that built the scene (0.12 with GCC, 0.16 with clang).
                ++grazingDisagreements;
                EXPECT_TRUE(std::abs(closest) < 0.25 || std::abs(start) < 0.05)
                    << "seed " << seed << " ray " << i << " " << s.collider->gameObject()->name << " start " << start
                    << " closest " << closest << " bullet " << theirs;
            }
        }
    }
    EXPECT_GT(hits, rays / 3);  // the rays really meet the shapes
    EXPECT_LT(grazingDisagreements, rays / 10);
}

}  // namespace
