/*
 * Holds one registry of atlases for the whole program, each atlas owning its sprites by name.
 * Define creates what it does not find, while Find and GetSprite only look up and return null for
 * an unknown name. Map nodes do not move, so returned references survive later insertions, but
 * ClearAll destroys the atlases and ends them.
 */
#include "engine/ui/UIAtlas.h"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<UIAtlas>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<UIAtlas>, std::less<>> atlases;
    return atlases;
}
}  // namespace

UISpriteData& UIAtlas::AddSprite(std::string name, int width, int height) {
    // A known name is updated in place: its size changes, while borders, source and texture
    // coordinates stay. The key is copied here, before name is moved from.
    UISpriteData& s = sprites_[name];
    s.name = std::move(name);
    s.width = width;
    s.height = height;
    return s;
}

const UISpriteData* UIAtlas::GetSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

UISpriteData* UIAtlas::GetSprite(std::string_view name) {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

UIAtlas& UIAtlas::Define(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    if (it == reg.end()) it = reg.emplace(std::string(name), std::make_unique<UIAtlas>(std::string(name))).first;
    return *it->second;
}

UIAtlas* UIAtlas::Find(std::string_view name) {
    auto& reg = Registry();
    auto it = reg.find(name);
    return it == reg.end() ? nullptr : it->second.get();
}

const std::map<std::string, std::unique_ptr<UIAtlas>, std::less<>>& UIAtlas::All() { return Registry(); }

void UIAtlas::ClearAll() { Registry().clear(); }

}  // namespace engine
