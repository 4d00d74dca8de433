/*
 * Keeps one table of 32 layer names, created on first use, and turns names into numbers, numbers
 * into names and lists of names into bit masks. Define writes to the same table, so later lookups
 * see the new name.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "Player";
        n[9] = "Enemy";
        n[10] = "Level";
        n[11] = "Bullet";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = Names();
    // The lowest number wins when two layers share a name; unnamed slots are skipped, so an empty
    // name gives -1.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. With the built-in names, {"Player", "Enemy"} gives 1<<8 | 1<<9
        // = 0x300.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

void LayerMask::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= 32) {
        log::Error("layer number {} for \"{}\" is outside 0..31", layer, name);
        return;
    }
    Names()[layer] = std::string(name);
}

}  // namespace engine
