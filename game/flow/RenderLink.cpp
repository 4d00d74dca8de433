/*
 * Keeps a process-wide table of named textures for sharing between otherwise separate code, and
 * finds the main camera's transform by tag.
 */
#include "game/flow/RenderLink.h"

#include <map>

#include "engine/core/GameObject.h"

namespace game::render_link {

namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& GlobalTextures() {
    // Created on first use, so it is ready however early a caller asks.
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    return textures;
}
}  // namespace

void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    auto& all = GlobalTextures();
    // An existing name gets the new texture, releasing the table's hold on the old one.
    if (auto it = all.find(name); it != all.end()) it->second = std::move(texture);
    else all.emplace(std::string(name), std::move(texture));
}

std::shared_ptr<Texture> GetGlobalTexture(std::string_view name) {
    auto& all = GlobalTextures();
    auto it = all.find(name);
    return it == all.end() ? nullptr : it->second;
}

engine::Transform* MainCamera() {
    engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
    return cam ? cam->transform() : nullptr;
}

}  // namespace game::render_link
