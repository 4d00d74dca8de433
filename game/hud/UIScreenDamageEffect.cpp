/*
 * Keeps full-screen overlays in a dictionary by name and plays or stops them on request. Awake
 * registers the template's overlays under their object names, while Load instantiates further ones
 * under this object and registers them by file name. Play and Stop go through Find, so an overlay
 * has to be registered before either has an effect.
 */
#include "game/hud/UIScreenDamageEffect.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "game/hud/ScreenEffect.h"
#include "game/persistence/UserInfo.h"

namespace game {

void UIScreenDamageEffect::Awake() {
    for (ScreenEffect* effect : defaultEffects) {
        if (!effect) continue;
        effect->Init();
        effectDic[effect->gameObject()->name] = effect;
    }
}

void UIScreenDamageEffect::Load(std::string_view path) {
    const std::string fullPath = fmt::format("Effects/UIEffect/{0}", path);
    std::string_view key = fullPath;
    // Cuts the folders and then the extension: "Effects/UIEffect/Blood/Hit.prefab" gives "Hit".
    // The key is a view into fullPath, so it is copied into a string when stored.
    if (const size_t slash = key.rfind('/'); slash != std::string_view::npos) key.remove_prefix(slash + 1);
    if (const size_t dot = key.rfind('.'); dot != std::string_view::npos) key = key.substr(0, dot);
    // An overlay already registered under this name is kept, whether it came from the template or
    // an earlier Load.
    if (Find(key)) return;
    auto prefab = engine::Resources::Load<engine::Prefab>(fullPath);
    if (!prefab) return;
    engine::GameObject* go = prefab->Instantiate(transform());
    go->transform()->localScale = glm::vec3(1.0f);
    // An overlay made without the component (the stim pack's comes with the weapons) is one all the same.
    auto* effect = go->GetComponent<ScreenEffect>();
    if (!effect) effect = go->AddComponent<ScreenEffect>();
    effect->Init();
    effectDic.emplace(std::string(key), effect);
}

ScreenEffect* UIScreenDamageEffect::Find(std::string_view name) const {
    auto it = effectDic.find(name);
    return it == effectDic.end() ? nullptr : it->second;
}

bool UIScreenDamageEffect::FlashWanted(std::string_view name) {
    const UserInfo& user = UserInfo::instance();
    if (name == kDamageFlash) return user.useDamageFlash;
    if (name == kStimFlash) return user.useStimFlash;
    return true;
}

void UIScreenDamageEffect::Play(std::string_view name) {
    if (ScreenEffect* e = Find(name)) e->Play(FlashWanted(name));
}

void UIScreenDamageEffect::Stop(std::string_view name) {
    if (ScreenEffect* e = Find(name)) e->Stop();
}

}  // namespace game
