/*
 * Keeps a node's local position, rotation and scale as the source of truth and derives its world
 * values from them and the parent chain on demand. World reads go through Refresh, which rebuilds
 * a cached matrix only when something it depends on has changed; world setters convert back
 * through the parent and store local values. Re-parenting and sibling moves edit the same tree
 * those reads climb. The quaternion helpers above the class work in degrees and supply its Euler
 * and look-at conversions.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace Quaternion {
// Applied to a vector, the roll about z acts first, then x, then y. ToEuler reads its matrix cells
// for exactly this order, so the two must change together.
glm::quat Euler(float x, float y, float z) {
    glm::quat qx = glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}
glm::quat Euler(const glm::vec3& d) { return Euler(d.x, d.y, d.z); }

glm::vec3 ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int r, int c) { return m[c][r]; };  // glm is column-major
    // In the y*x*z matrix, row 1 column 2 is -sin(x). Rounding can push it just past 1, where asin
    // would give NaN, hence the clamp.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis and the usual cells shrink to
        // zero. All the turn goes into y: Euler(90, 30, 10) reads back as about (90, 20, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = std::fmod(glm::degrees(rad), 360.0f);
        if (d < 0) d += 360.0f;
        // Brings angles into [0, 360): -30 becomes 330, while a tiny negative that rounds up to
        // 360 becomes 0.
        if (d >= 359.9999f) d = 0.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 u = up;
    // An up parallel to forward, or of zero length, gives no right axis, so world up stands in, or
    // -z when forward itself is nearly vertical.
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, -1);
    glm::vec3 r = glm::normalize(glm::cross(u, f));
    glm::vec3 u2 = glm::cross(f, r);
    glm::mat3 m(r, u2, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign of the dot is dropped; the cap at 1 keeps acos
    // from returning NaN.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Returning early also avoids dividing by a zero angle. Otherwise the step is a fraction of
    // the arc: 30 degrees of a 90 degree gap gives t = 1/3, and a step past the target stops on
    // it.
    if (angle < 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
}  // namespace Quaternion

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return int(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // The clamp follows the erase, so the index is the final place: moving A to 2 in A, B, C
    // leaves two entries and gives B, C, A.
    index = std::clamp(index, 0, int(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as its own child here, which lets SetParent refuse itself as well as its
// descendants.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values must be read before Reparent, while the old parent chain still defines them.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    gameObject_->Reparent(parent ? parent->gameObject_ : nullptr);
    ++hierarchyVersion_;
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scale of 4 gives local 0.5. On an axis where the parent is
        // nearly flat, the world value is kept rather than divided by zero.
        for (int i = 0; i < 3; ++i) localScale[i] = std::abs(ps[i]) > 1e-6f ? ws[i] / ps[i] : ws[i];
    }
}

// A plain name searches the whole subtree; a path with slashes matches direct children step by
// step. The first namesake is taken without backtracking, so "Arm/Hand" fails if only a second Arm
// has a Hand.
Transform* Transform::Find(std::string_view path) const {
    if (path.find('/') == std::string_view::npos) return FindInDescendants(path);
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        // Needed on the last part: npos + 1 wraps to 0, so remove_prefix would leave the path
        // unconsumed.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::FindInDescendants(std::string_view name) const {
    // Nearest first: a direct child wins over a deeper namesake, then depth-first in child order.
    for (Transform* c : children_)
        if (c->gameObject_->name == name) return c;
    // Depth-first means a match deep under the first child beats a shallower one under the second.
    for (Transform* c : children_)
        if (Transform* t = c->FindInDescendants(name)) return t;
    return nullptr;
}

// Local fields are compared with the copies from the last build, so direct writes to them need no
// dirty flag. Parents refresh first and take a new stamp on each rebuild, so a moved grandparent
// changes its child's stamp, then this one's. Stamp 0 means never built, or no parent.
void Transform::Refresh() const {
    WorldCache& c = cache_;
    if (parent_) parent_->Refresh();
    const uint64_t parentStamp = parent_ ? parent_->cache_.stamp : 0;
    if (c.stamp != 0 && c.parent == parent_ && c.parentStamp == parentStamp && c.position == localPosition &&
        c.rotation == localRotation && c.scale == localScale)
        return;
    // T * R * S built directly: the rotation's columns scaled, the translation as the last column.
    glm::mat4 m = glm::mat4_cast(localRotation);
    m[0] *= localScale.x;
    m[1] *= localScale.y;
    m[2] *= localScale.z;
    m[3] = glm::vec4(localPosition, 1.0f);
    c.world = parent_ ? parent_->cache_.world * m : m;
    c.worldRotation = parent_ ? parent_->cache_.worldRotation * localRotation : localRotation;
    // Scales multiply per axis and ignore rotation, so under a rotated, unevenly scaled parent
    // this only approximates what the matrix does.
    c.worldScale = parent_ ? parent_->cache_.worldScale * localScale : localScale;
    c.position = localPosition;
    c.rotation = localRotation;
    c.scale = localScale;
    c.parent = parent_;
    c.parentStamp = parentStamp;
    c.stamp = ++nextStamp_;
}

// The reference points into the cache, so its contents change at the next refresh after a move;
// copy it to keep the old matrix.
const glm::mat4& Transform::localToWorldMatrix() const {
    Refresh();
    return cache_.world;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    Refresh();
    // Inverting is costly, so it waits until asked for and is redone only once per rebuilt world
    // matrix.
    if (cache_.inverseStamp != cache_.stamp) {
        cache_.inverse = glm::inverse(cache_.world);
        cache_.inverseStamp = cache_.stamp;
    }
    return cache_.inverse;
}

glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(const glm::vec3& p) { localPosition = parent_ ? parent_->InverseTransformPoint(p) : p; }

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation;
    Refresh();
    return cache_.worldRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    // Removes the parent's turn: world yaw 120 under a parent at 90 stores 30. Normalising stops
    // rounding errors from building up.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
}

glm::vec3 Transform::eulerAngles() const { return Quaternion::ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(Quaternion::Euler(d)); }
glm::vec3 Transform::localEulerAngles() const { return Quaternion::ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation = Quaternion::Euler(d); }

glm::vec3 Transform::lossyScale() const {
    if (!parent_) return localScale;
    Refresh();
    return cache_.worldScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // With w = 0 the translation drops out, but rotation and scale still apply; points use w = 1.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& v) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(v, 0.0f));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 d = worldPoint - position();
    if (glm::length(d) < 1e-6f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    if (worldSpace)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    // Multiplying on the left turns about world axes, on the right about the transform's own axes.
    glm::quat r = Quaternion::Euler(eulerDegrees);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        localRotation = glm::normalize(localRotation * r);
}

}  // namespace engine
