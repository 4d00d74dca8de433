/*
 * Builds the primitive meshes in code and registers them as named resources. Flat shapes are
 * assembled from quads, round ones by turning a profile around the Y axis and adding flat discs as
 * caps. The helpers append to the mesh they are given and offset their indices by the vertices
 * already there, so calls can be combined freely. Each shape ends in Finish, which names it and
 * computes its bounds once the vertices are complete.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/io/Resources.h"

namespace engine {

namespace {
constexpr float kPi = glm::pi<float>();

// Appends a parallelogram with corners o, o + u, o + u + v and o + v. It faces along cross(v, u),
// so swapping u and v turns it round: u = +X with v = +Y faces -Z. The two edges must be non-zero
// and not parallel, or there is no normal to normalise. Plane relies on exactly four vertices
// being added per call.
void AddQuad(Mesh& m, glm::vec3 o, glm::vec3 u, glm::vec3 v, glm::vec2 uvScale = glm::vec2(1.0f)) {
    glm::vec3 n = glm::normalize(glm::cross(v, u));
    uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back({o, n, {0, 0}});
    m.vertices.push_back({o + u, n, {uvScale.x, 0}});
    m.vertices.push_back({o + u + v, n, uvScale});
    m.vertices.push_back({o + v, n, {0, uvScale.y}});
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A surface of revolution around Y from a profile of (radius, y, normal radial, normal y, v) points.
struct ProfilePoint {
    float r, y, nr, ny, v;
};
// Profile points must run from low y to high y, otherwise the sides turn inside out. segments must
// be at least 1, as it is a divisor.
void Revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t base = uint32_t(m.vertices.size());
    for (const auto& p : profile) {
        // Goes one step past the last segment: the seam has two columns of vertices at the same
        // place, because u must be 0 on one side and 1 on the other.
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * float(s) / float(segments);
            float c = std::cos(a), sn = std::sin(a);
            glm::vec3 n(p.nr * sn, p.ny, p.nr * c);
            float len = glm::length(n);
            m.vertices.push_back(
                {{p.r * sn, p.y, p.r * c}, len > 0 ? n / len : glm::vec3(0, 1, 0), {float(s) / float(segments), p.v}});
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            // a and b are neighbours on one ring, c and d the points above them. With 4 segments a
            // row holds 5 vertices, so the first cell uses 0, 1, 5 and 6.
            uint32_t a = base + i * row + s, b = a + 1, c = a + row, d = c + 1;
            // Winding: counter-clockwise seen from outside, with +Z forward and +X right.
            m.indices.insert(m.indices.end(), {a, b, c, b, d, c});
        }
    }
}

// Has its own vertices even where it meets a side wall, so the rim keeps a hard edge between the
// two normals. The texture is mapped as a circle centred on (0.5, 0.5).
void Disc(Mesh& m, float radius, float y, bool up, int segments) {
    uint32_t centre = uint32_t(m.vertices.size());
    glm::vec3 n(0, up ? 1 : -1, 0);
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    // The first rim point is repeated at the end, so the last triangle needs no wrap-around index.
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * kPi * float(s) / float(segments);
        m.vertices.push_back({{radius * std::sin(a), y, radius * std::cos(a)},
                              n,
                              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (uint32_t s = 0; s < uint32_t(segments); ++s) {
        uint32_t a = centre + 1 + s, b = a + 1;
        if (up)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    // The frame builder culls by these bounds, so a mesh with stale ones could vanish while in
    // view.
    m->RecalculateBounds();
    return m;
}
}  // namespace

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts from a real vertex, not from zero, so that the origin is not pulled into the box.
    // Vertices spanning x from 2 to 6 give centre 4 and extent 2.
    glm::vec3 lo = vertices[0].position, hi = lo;
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

// Each face gets its own four vertices, 24 in all, since a shared corner could hold only one
// normal.
std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    auto m = std::make_shared<Mesh>();
    glm::vec3 h = size * 0.5f;
    glm::vec3 X(size.x, 0, 0), Y(0, size.y, 0), Z(0, 0, size.z);
    AddQuad(*m, {-h.x, -h.y, -h.z}, X, Y);  // front (-Z)
    AddQuad(*m, {h.x, -h.y, h.z}, -X, Y);   // back (+Z)
    AddQuad(*m, {-h.x, -h.y, h.z}, -Z, Y);  // left (-X)
    AddQuad(*m, {h.x, -h.y, -h.z}, Z, Y);   // right (+X)
    AddQuad(*m, {-h.x, h.y, -h.z}, X, Z);   // top (+Y)
    AddQuad(*m, {-h.x, -h.y, h.z}, X, -Z);  // bottom (-Y)
    return Finish(m, "Box");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    std::vector<ProfilePoint> p;
    for (int r = 0; r <= rings; ++r) {
        float t = kPi * float(r) / float(rings);  // 0 at the bottom pole
        // At the poles the ring shrinks to a point, yet keeps a full row of vertices, so each
        // segment has its own u there.
        float y = -std::cos(t), rr = std::sin(t);
        p.push_back({radius * rr, radius * y, rr, y, float(r) / float(rings)});
    }
    Revolve(*m, p, segments);
    return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    // height includes both caps. Radius 0.5 and height 2 leave half = 0.5, a straight wall from
    // -0.5 to 0.5. A height below twice the radius is clamped to a plain sphere, which is then
    // taller than asked for.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> p;
    for (int r = 0; r <= rings; ++r) {  // bottom cap
        float t = 0.5f * kPi * float(r) / float(rings);
        p.push_back({radius * std::sin(t), -half - radius * std::cos(t), std::sin(t), -std::cos(t), 0});
    }
    // Starts at full radius, where the bottom cap ended, so the band between the two rings forms
    // the straight wall.
    for (int r = 0; r <= rings; ++r) {  // top cap
        float t = 0.5f * kPi * float(r) / float(rings);
        p.push_back({radius * std::cos(t), half + radius * std::sin(t), std::cos(t), std::sin(t), 1});
    }
    float total = 2 * (half + radius);
    // Replaces the placeholder v values with the height along the capsule, so the texture is not
    // squeezed into the caps. With radius 0.5 and height 2, y = -0.5 gives v = 0.25. The fallback
    // divisor covers a capsule of no size.
    for (auto& q : p) q.v = (q.y + half + radius) / (total > 0 ? total : 1);
    Revolve(*m, p, segments);
    return Finish(m, "Capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    Revolve(*m, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
    Disc(*m, radius, h, true, segments);
    Disc(*m, radius, -h, false, segments);
    return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    // Side normals lean up by the slope.
    float len = std::sqrt(height * height + radius * radius);
    // The slope runs (-radius, height), and (height, radius) is perpendicular to it. Radius 3 and
    // height 4 give len 5 and the normal (0.8, 0.6).
    float nr = height / len, ny = radius / len;
    Revolve(*m, {{radius, -h, nr, ny, 0}, {0.0f, h, nr, ny, 1}}, segments);
    Disc(*m, radius, -h, false, segments);
    return Finish(m, "Cone");
}

std::shared_ptr<Mesh> Mesh::Plane(const glm::vec2& size, int cells, float tiling) {
    auto m = std::make_shared<Mesh>();
    // Guards the divisions by cells below.
    cells = std::max(cells, 1);
    glm::vec2 step = size / float(cells);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            AddQuad(*m, {-size.x * 0.5f + step.x * x, 0, -size.y * 0.5f + step.y * z}, {step.x, 0, 0}, {0, 0, step.y},
                    glm::vec2(tiling / float(cells)));
    // AddQuad's uv starts at 0 for each cell; shift so the tiling is continuous.
    for (int c = 0; c < cells * cells; ++c) {
        // Cells were added row by row with x running fastest, so the remainder is the column and
        // the quotient the row. With 2 cells and tiling 4 each cell spans 2, and cell 3 shifts by
        // (2, 2) to cover 2 to 4.
        glm::vec2 off(float(c % cells), float(c / cells));  // NOLINT(bugprone-integer-division): the atlas row
        for (int k = 0; k < 4; ++k) m->vertices[size_t(c * 4 + k)].uv += off * (tiling / float(cells));
    }
    return Finish(m, "Plane");
}

// A unit square centred on the origin, facing -Z.
std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>();
    AddQuad(*m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0});
    return Finish(m, "Quad");
}

// The lambdas are needed because default arguments are lost when a function is passed by pointer;
// the registered shapes use those defaults.
void Mesh::RegisterResources() {
    Resources::Register<Mesh>("Meshes/Box", [] { return Box(); });
    Resources::Register<Mesh>("Meshes/Sphere", [] { return Sphere(); });
    Resources::Register<Mesh>("Meshes/Capsule", [] { return Capsule(); });
    Resources::Register<Mesh>("Meshes/Cylinder", [] { return Cylinder(); });
    Resources::Register<Mesh>("Meshes/Cone", [] { return Cone(); });
    Resources::Register<Mesh>("Meshes/Plane", [] { return Plane(); });
    Resources::Register<Mesh>("Meshes/Quad", [] { return Quad(); });
}

}  // namespace engine
