#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a composed model whose parts ride on bones found by name below `rootBone` (the renderer's
// own transform when unset). Bones are looked up once, again when the model or root changes.
class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() : Renderer(Kind::Skinned) {}
    std::shared_ptr<Model> sharedMesh;
    Ref<Transform> rootBone;

    void SetModel(std::shared_ptr<Model> model, Transform* root = nullptr);
    // The bone carrying each part (null when the name is not found: that part is not drawn).
    const std::vector<Ref<Transform>>& bones();
    Transform* FindBone(const std::string& name);

private:
    void Resolve();
    std::vector<Ref<Transform>> bones_;
    const Model* resolvedFor_ = nullptr;
    Transform* resolvedRoot_ = nullptr;
    size_t resolvedParts_ = 0;
};

}  // namespace engine
