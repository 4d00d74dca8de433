#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

class ScreenEffect;

// The HUD's full-screen overlays by name: those of the template, and those loaded on demand
// from "Effects/UIEffect/".
class UIScreenDamageEffect : public engine::Behaviour {
public:
    std::vector<ScreenEffect*> defaultEffects;
    std::map<std::string, ScreenEffect*, std::less<>> effectDic;

    UIScreenDamageEffect() { wantsUpdate_ = false; }

    void Awake() override;
    // Creates the effect at "Effects/UIEffect/<path>" once, under the name of its file; a
    // template without a ScreenEffect gets one.
    void Load(std::string_view path);
    // Unknown names are ignored. The hit and stim-pack flashes play only where the profile
    // wants them (their sounds always).
    void Play(std::string_view name);
    static constexpr std::string_view kDamageFlash = "DamageScreenPlayer";
    static constexpr std::string_view kStimFlash = "StimScreenPlayer";
    static bool FlashWanted(std::string_view name);
    void Stop(std::string_view name);

private:
    ScreenEffect* Find(std::string_view name) const;
};

}  // namespace game
