/*
 * Flattens the registered cameras, lights, renderers, particles and billboards into one
 * RenderFrame. Scene-wide settings are copied first, then each camera, in depth order, adds a
 * pass. A pass culls by layer and by bounding sphere, and appends its draw items and billboards to
 * arrays shared by all passes, keeping only the start and count of its own ranges. Meshes,
 * materials and cameras are held as raw pointers, so they must outlive the use of the frame.
 */
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

// The six planes of a view-projection matrix, for bounding-sphere tests.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& vp) {
        // glm stores columns, so after the transpose m[i] is row i of the matrix. A clip-space
        // limit such as -w <= x then reads as row 3 + row 0 >= 0, which is a plane in world space
        // facing inwards.
        glm::mat4 m = glm::transpose(vp);
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
        // With unit normals the plane equation gives a distance in world units, which Sees can
        // compare with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Errs towards keeping: a sphere near a corner may pass while outside the view. One whose
    // centre is 3 behind a plane with radius 2 is rejected, as -3 < -2; with radius 4 it stays.
    bool Sees(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

void AddItem(RenderFrame& f, const Frustum& fr, const glm::vec3& eye, const Mesh* mesh, const Material* mat,
             const glm::mat4& model, std::vector<RenderFrame::DrawItem>& blended) {
    if (!mesh || mesh->indices.empty()) return;
    glm::vec3 c = glm::vec3(model * glm::vec4(mesh->bounds.center, 1.0f));
    // The largest axis scale keeps the sphere big enough under uneven scaling. Extents of (1, 1,
    // 1) have length 1.73, and a scale of (1, 2, 1) makes the radius 3.46.
    float s =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    float r = glm::length(mesh->bounds.extents) * s;
    if (!fr.Sees(c, r)) return;
    // The distance is taken to the centre of the bounds, so large blended meshes that overlap are
    // ordered by their centres, not by their nearest surfaces.
    RenderFrame::DrawItem item{mesh, mat, &mat->texture(), model, glm::length(c - eye)};
    if (mat->blend == Material::Blend::Opaque)
        f.items.push_back(item);
    else
        blended.push_back(item);
}

// Keeps the point lights the pass sees, nearest to the camera first, dropping the farthest
// beyond the cap.
void GatherPointLights(RenderFrame::Pass& pass, const Frustum& fr) {
    pass.pointLightCount = 0;
    for (Light* l : RenderRegistry::lights()) {
        // Written as a negation so that a NaN range is rejected too.
        if (l->type != Light::Type::Point || !(l->range > 0) || l->intensity <= 0) continue;
        if (pass.camera->Culls(l->gameObject()->layer)) continue;
        const glm::vec3 at = l->transform()->position();
        if (!fr.Sees(at, l->range)) continue;
        const float d = glm::length(at - pass.position);
        int slot = pass.pointLightCount;
        // When the list is full, its last entry is the farthest: a light no nearer than that is
        // skipped, otherwise it takes over the last slot. With room for three at distances 2, 5
        // and 9, a light at 4 drops the 9, moves the 5 back and leaves 2, 4, 5.
        if (slot == RenderFrame::kMaxPointLights) {
            if (d >= pass.pointLights[size_t(slot - 1)].distance) continue;
            --slot;
        } else {
            ++pass.pointLightCount;
        }
        for (; slot > 0 && pass.pointLights[size_t(slot - 1)].distance > d; --slot)
            pass.pointLights[size_t(slot)] = pass.pointLights[size_t(slot - 1)];
        pass.pointLights[size_t(slot)] = {at, l->range, glm::vec3(l->color) * l->intensity, d};
    }
}

// Scratch lists kept between builds to reuse their storage, one set per thread so that builds on
// different threads do not share them.
thread_local std::vector<Camera*> cameras;
thread_local std::vector<RenderFrame::DrawItem> blended;

}  // namespace

void FrameBuilder::Build(RenderFrame& f) {
    if (f.items.capacity() == 0) {  // room for a busy scene, so steady frames do not grow them
        f.items.reserve(1024);
        f.billboards.reserve(4096);
        f.passes.reserve(8);
    }
    f.passes.clear();
    f.items.clear();
    f.billboards.clear();

    // Scene-wide settings.
    if (Light* l = Light::main()) {
        f.lightDirection = l->direction();
        f.lightColor = glm::vec3(l->color) * l->intensity;
    } else {
        // Without a directional light the colour is black, and lightDirection keeps whatever it
        // held before.
        f.lightColor = glm::vec3(0.0f);
    }
    f.fog = RenderSettings::fog;
    f.fogMode = int(RenderSettings::fogMode);
    f.fogColor = RenderSettings::fogColor;
    f.fogDensity = RenderSettings::fogDensity;
    f.fogStart = RenderSettings::fogStartDistance;
    f.fogEnd = RenderSettings::fogEndDistance;
    f.ambientSky = RenderSettings::Ambient({0, 1, 0});
    f.ambientEquator = RenderSettings::Ambient({1, 0, 0});
    f.ambientGround = RenderSettings::Ambient({0, -1, 0});
    f.skyTop = RenderSettings::SkyColor({0, 1, 0});
    f.skyHorizon = RenderSettings::SkyColor({1, 0, 0});
    f.skyGround = RenderSettings::SkyColor({0, -1, 0});
    if (auto* cc = ColorCorrectionCurves::active()) {
        f.colorCorrection = true;
        f.ccSaturation = cc->saturation;
        f.ccContrast = cc->contrast;
        f.ccGain = cc->gain;
    } else {
        // The cc values are left stale here, so they mean something only while this flag is set.
        f.colorCorrection = false;
    }

    // Sorts a copy, since each camera remembers its own index in the registry's list and
    // reordering that list would break it.
    cameras.assign(RenderRegistry::cameras().begin(), RenderRegistry::cameras().end());
    // Insertion sort: stable, few cameras, and unlike std::stable_sort it needs no buffer.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j)
            std::swap(cameras[j], cameras[j - 1]);

    for (Camera* cam : cameras) {
        RenderFrame::Pass pass;
        pass.camera = cam;
        // The flip turns the camera's +Z forward into the -Z that glm::perspective expects. It
        // belongs to the view here, so projection * view equals the camera's viewProjectionMatrix.
        pass.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        pass.position = cam->transform()->position();
        pass.right = cam->transform()->right();
        pass.up = cam->transform()->up();
        pass.clear = cam->clearFlags;
        pass.background = cam->backgroundColor;
        pass.pixelRect = cam->pixelRect();
        const Frustum fr(pass.projection * pass.view);

        // Ranges are indices because the shared array may move as it grows. If the first pass adds
        // 10 opaque and 3 blended items, its ranges start at 0 and 10, and the next pass starts at
        // 13.
        pass.firstOpaque = f.items.size();
        // Leftovers from the previous camera would otherwise be drawn again in this pass.
        blended.clear();
        for (Renderer* r : RenderRegistry::renderers()) {
            if (cam->Culls(r->gameObject()->layer)) continue;
            // The kind tag is what makes the static_casts valid, so a new kind of renderer needs
            // its own branch here.
            if (r->kind == Renderer::Kind::Mesh) {
                auto* mr = static_cast<MeshRenderer*>(r);
                AddItem(f, fr, pass.position, mr->mesh.get(), &mr->MaterialAt(0), mr->transform()->localToWorldMatrix(),
                        blended);
            } else {
                auto* sr = static_cast<SkinnedMeshRenderer*>(r);
                if (!sr->sharedMesh) continue;
                const auto& bones = sr->bones();
                const auto& parts = sr->sharedMesh->parts;
                // Parts are rigid: each follows the bone of the same index, with its offset
                // applied before the bone's matrix. A part with no bone, or whose bone is gone, is
                // not drawn.
                for (size_t i = 0; i < parts.size() && i < bones.size(); ++i) {
                    Transform* bone = bones[i].Get();
                    if (!bone) continue;
                    AddItem(f, fr, pass.position, parts[i].mesh.get(), &sr->MaterialAt(parts[i].material),
                            bone->localToWorldMatrix() * parts[i].offset, blended);
                }
            }
        }
        // Must be counted before the blended items are appended to the same array.
        pass.opaqueCount = f.items.size() - pass.firstOpaque;
        // Farthest first, so that nearer surfaces blend over those behind them.
        std::sort(blended.begin(), blended.end(), [](const RenderFrame::DrawItem& a, const RenderFrame::DrawItem& b) {
            return a.distance > b.distance;
        });
        pass.firstBlended = f.items.size();
        f.items.insert(f.items.end(), blended.begin(), blended.end());
        pass.blendedCount = blended.size();

        pass.firstBillboard = f.billboards.size();
        for (ParticleSystem* ps : RenderRegistry::particleSystems()) {
            if (cam->Culls(ps->gameObject()->layer)) continue;
            for (const auto& p : ps->particles()) {
                // The full size serves as the radius; it exceeds the square's half diagonal, about
                // 0.71 of the size.
                if (!fr.Sees(p.position, p.currentSize)) continue;
                f.billboards.push_back({p.position, glm::vec2(p.currentSize), p.color, glm::vec4(0, 0, 1, 1),
                                        ps->material.get(), glm::length(p.position - pass.position)});
            }
        }
        for (BillboardRenderer* b : RenderRegistry::billboards()) {
            if (cam->Culls(b->gameObject()->layer)) continue;
            const glm::vec3 at = b->transform()->position();
            const glm::vec3 scale = b->transform()->lossyScale();
            // Mirrored objects have negative scale, which must not turn the size negative.
            const glm::vec2 size = b->size * glm::vec2(std::abs(scale.x), std::abs(scale.y));
            // The radius is half the diagonal: a 3 by 4 quad gives 2.5.
            if (!fr.Sees(at, 0.5f * glm::length(size))) continue;
            f.billboards.push_back({at, size, b->color, b->uv, b->material.get(), glm::length(at - pass.position)});
        }
        // Taken only after the last push_back, which could invalidate it. Sorting from this pass's
        // start mixes particles with billboards by distance and leaves earlier passes' ranges
        // alone.
        auto bb = f.billboards.begin() + std::ptrdiff_t(pass.firstBillboard);
        std::sort(bb, f.billboards.end(), [](const RenderFrame::Billboard& a, const RenderFrame::Billboard& b) {
            return a.distance > b.distance;
        });
        pass.billboardCount = f.billboards.size() - pass.firstBillboard;
        // Relies on the pass's camera and position being set already.
        GatherPointLights(pass, fr);
        f.passes.push_back(pass);
    }
}

}  // namespace engine
