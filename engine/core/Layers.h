#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Layer numbers 0..31 by name. The engine names the usual ones; content may define more.
struct LayerMask {
    uint32_t value = 0;

    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static void Define(int layer, std::string_view name);

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
};

}  // namespace engine
