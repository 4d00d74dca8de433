/*
 * Keeps enabled renderers in the registry's list, gives a renderer private material copies on
 * request, and maps a composed model's parts to bones. Drawing reads the shared material slots;
 * asking for own materials writes the copies back into those slots, so later edits show up without
 * touching other renderers. Bone lookups are cached and checked against the model, root and part
 * count on each request.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> m = std::make_shared<Material>("Default", glm::vec4(1.0f));
    return m;
}
}  // namespace

Renderer::~Renderer() { Renderer::OnDisable(); }

// Add ignores an item whose index is already set, so enabling twice leaves one entry.
void Renderer::OnEnable() { RenderRegistry::Add(RenderRegistry::renderers_, this, registryIndex_); }
void Renderer::OnDisable() { RenderRegistry::Remove(RenderRegistry::renderers_, this, registryIndex_); }

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    // An empty list and a null first slot both yield the default, so callers can dereference the
    // result.
    return sharedMaterials.empty() || !sharedMaterials[0] ? DefaultMaterial() : sharedMaterials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials[0] = std::move(m);
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    // The null slot is filled from the default material below, which lets material() index slot 0
    // unconditionally.
    if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
    copies_.resize(sharedMaterials.size());
    for (size_t i = 0; i < sharedMaterials.size(); ++i) {
        auto& m = sharedMaterials[i];
        // The slot already holds this renderer's copy; refilling it would lose edits made since.
        if (m && m == copies_[i]) continue;
        const Material& source = m ? *m : *DefaultMaterial();
        // A copy nobody else holds is refilled in place: a pooled object gets a new shared
        // material at every spawn and must not allocate for it.
        if (copies_[i] && copies_[i].use_count() == 1)
            *copies_[i] = source;
        else
            copies_[i] = std::make_shared<Material>(source);
        m = copies_[i];
    }
    return sharedMaterials;
}

Material* Renderer::material() { return materials()[0].get(); }

// Leaves sharedMaterials alone, so the renderer goes on drawing the shared look. The copies have
// no other holder yet, so materials() later refills them in place.
void Renderer::PrepareOwnMaterials() {
    const size_t n = std::max<size_t>(sharedMaterials.size(), 1);
    copies_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (copies_[i]) continue;
        const std::shared_ptr<Material>& m = i < sharedMaterials.size() ? sharedMaterials[i] : nullptr;
        copies_[i] = std::make_shared<Material>(m ? *m : *DefaultMaterial());
        copies_[i]->name.reserve(64);  // refilled in place from materials of other names
    }
}

const Material& Renderer::MaterialAt(int index) const {
    // A bad index or null slot falls back to the first material, then to the default.
    if (index >= 0 && index < int(sharedMaterials.size()) && sharedMaterials[size_t(index)])
        return *sharedMaterials[size_t(index)];
    return *sharedMaterial();
}

void SkinnedMeshRenderer::SetModel(std::shared_ptr<Model> model, Transform* root) {
    sharedMesh = std::move(model);
    rootBone = root;
    // Forces a fresh lookup even when the same model is set again.
    resolvedFor_ = nullptr;
}

Transform* SkinnedMeshRenderer::FindBone(const std::string& name) {
    Transform* root = rootBone ? rootBone.Get() : transform();
    if (name.empty()) return root;
    // A path from the root, or a plain name anywhere below it (or the root's own).
    if (Transform* t = root->Find(name)) return t;
    return root->gameObject()->name == name ? root : nullptr;
}

void SkinnedMeshRenderer::Resolve() {
    Transform* root = rootBone ? rootBone.Get() : transform();
    bones_.clear();
    // Bones that are not found still take an entry, keeping bone and part indices aligned.
    if (sharedMesh)
        for (const auto& part : sharedMesh->parts) bones_.emplace_back(FindBone(part.bone));
    resolvedFor_ = sharedMesh.get();
    resolvedRoot_ = root;
    resolvedParts_ = sharedMesh ? sharedMesh->parts.size() : 0;
}

const std::vector<Ref<Transform>>& SkinnedMeshRenderer::bones() {
    Transform* root = rootBone ? rootBone.Get() : transform();
    // Renaming a part's bone in place changes none of these three values; call SetModel again
    // after such an edit.
    if (resolvedFor_ != sharedMesh.get() || resolvedRoot_ != root ||
        resolvedParts_ != (sharedMesh ? sharedMesh->parts.size() : 0))
        Resolve();
    return bones_;
}

}  // namespace engine
