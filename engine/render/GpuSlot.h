#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A renderer's note on a CPU resource (mesh, texture) it has uploaded: which renderer, where,
// and which version. A copy of the resource is a new resource and starts without one; when the
// resource dies its slot is queued for its renderer to free.
struct GpuSlot {
    enum class Kind : uint8_t { Mesh, Texture };
    struct Release {
        uint32_t owner, handle;
        Kind kind;
    };

    explicit GpuSlot(Kind k) : kind(k) {}
    GpuSlot(const GpuSlot& o) : kind(o.kind) {}
    GpuSlot& operator=(const GpuSlot&) {
        version = 0;  // the content changed under the same slot: upload again
        return *this;
    }
    ~GpuSlot() {
        if (owner) Released().push_back({owner, handle, kind});
    }

    const Kind kind;
    uint32_t owner = 0;  // the renderer's id; 0 = not uploaded
    uint32_t handle = 0;
    uint32_t version = 0;  // resource version last uploaded

    // Slots of dead resources, drained by the renderers.
    static std::vector<Release>& Released() {
        // Never destroyed: resources held by other statics release into it at exit.
        static auto* released = new std::vector<Release>();
        return *released;
    }
};

}  // namespace engine
