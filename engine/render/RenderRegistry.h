#pragma once
#include <type_traits>
#include <vector>

namespace engine {

class BillboardRenderer;
class Renderer;
class Camera;
class Light;
class ParticleSystem;

// The live (enabled and active) drawables, so a frame walks lists instead of the scene tree.
class RenderRegistry {
public:
    static const std::vector<Renderer*>& renderers() { return renderers_; }
    static const std::vector<Camera*>& cameras() { return cameras_; }
    static const std::vector<Light*>& lights() { return lights_; }
    static const std::vector<ParticleSystem*>& particleSystems() { return particles_; }
    static const std::vector<BillboardRenderer*>& billboards() { return billboards_; }

    template <class T>
    static void Add(std::vector<T*>& list, T* item, int& index) {
        if (index >= 0) return;
        index = int(list.size());
        // Room for a battle's worth up front: pooled objects coming into play add no storage.
        if (list.capacity() == 0) list.reserve(std::is_same_v<T, Renderer> ? 1024 : 64);
        list.push_back(item);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item, int& index);

    static inline std::vector<Renderer*> renderers_;
    static inline std::vector<Camera*> cameras_;
    static inline std::vector<Light*> lights_;
    static inline std::vector<ParticleSystem*> particles_;
    static inline std::vector<BillboardRenderer*> billboards_;
};

}  // namespace engine
