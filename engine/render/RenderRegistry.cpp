/*
 * Takes an item off a live list without shifting the rest: the last item fills the gap and has its
 * stored index updated, so list order changes.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

template <class T>
void RenderRegistry::Remove(std::vector<T*>& list, T* item, int& index) {
    // An item that isn't listed is left alone, which makes repeated removal harmless.
    if (index < 0 || index >= int(list.size()) || list[size_t(index)] != item) {
        index = -1;
        return;
    }
    T* last = list.back();
    list[size_t(index)] = last;
    last->registryIndex_ = index;
    list.pop_back();
    // Comes last so that an item that was itself at the end also finishes with -1.
    index = -1;
}

// The template body is visible only here, so a new list type needs its own line.
template void RenderRegistry::Remove<Renderer>(std::vector<Renderer*>&, Renderer*, int&);
template void RenderRegistry::Remove<Camera>(std::vector<Camera*>&, Camera*, int&);
template void RenderRegistry::Remove<Light>(std::vector<Light*>&, Light*, int&);
template void RenderRegistry::Remove<ParticleSystem>(std::vector<ParticleSystem*>&, ParticleSystem*, int&);
template void RenderRegistry::Remove<BillboardRenderer>(std::vector<BillboardRenderer*>&, BillboardRenderer*, int&);

}  // namespace engine
