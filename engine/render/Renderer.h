#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace engine {

// Something drawn in the world pass: materials shared with others unless the renderer asked for
// its own copies. Drawn while enabled and its object is active; culled by the camera's layer mask.
class Renderer : public Behaviour {
public:
    enum class Kind { Mesh, Skinned };
    explicit Renderer(Kind k) : kind(k) { wantsUpdate_ = false; }
    const Kind kind;
    ~Renderer() override;

    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool castShadows = false;

    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material (made on first use, like per-object tints).
    Material* material();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();
    // Makes the copies material() will hand out without handing them out yet: a pooled object
    // that changes its looks in play (a hit flash) asks for them at load time.
    void PrepareOwnMaterials();
    const Material& MaterialAt(int index) const;  // for drawing; falls back to a default material

    // The main texture of the first material; setting it goes to this renderer's own copy, so
    // others sharing the material keep theirs (a hit flash swaps it and back).
    const std::shared_ptr<Texture>& mainTexture() const { return sharedMaterial()->mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { material()->mainTexture = std::move(texture); }

    int renderIndex() const { return registryIndex_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;
    // The copies made for this renderer, by slot: a slot holding anything else (assigned since)
    // is shared and gets its own copy on the next request.
    std::vector<std::shared_ptr<Material>> copies_;
};

}  // namespace engine
