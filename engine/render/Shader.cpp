/*
 * Stores global textures and floats in two separate maps, so a texture and a float may share a
 * name. Each map is created on first use, and std::less<> lets a string_view be looked up without
 * building a string.
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/render/Texture.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> m;
    return m;
}
std::map<std::string, float, std::less<>>& Floats() {
    static std::map<std::string, float, std::less<>> m;
    return m;
}
}  // namespace

void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    auto& m = Textures();
    // A null texture removes the name and drops the map's reference, so null is not stored.
    if (!texture) {
        if (auto it = m.find(name); it != m.end()) m.erase(it);
        return;
    }
    m.insert_or_assign(std::string(name), std::move(texture));
}

std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) {
    auto& m = Textures();
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

void Shader::SetGlobalFloat(std::string_view name, float value) { Floats().insert_or_assign(std::string(name), value); }

// The fallback stands for a name that was not set; a stored 0 comes back as 0.
float Shader::GetGlobalFloat(std::string_view name, float fallback) {
    auto& m = Floats();
    auto it = m.find(name);
    return it == m.end() ? fallback : it->second;
}

void Shader::ClearGlobals() {
    Textures().clear();
    Floats().clear();
}

}  // namespace engine
