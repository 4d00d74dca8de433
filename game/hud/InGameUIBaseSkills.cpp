#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/hud/InGameKickSkill.h"
#include "game/hud/InGameSteamPackSkill.h"
#include "game/hud/InGameUIBase.h"
#include "game/hud/ZoomScope.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CrossHair.h"

namespace game {

void InGameUIBase::SetupSkills() {
    if (characterWeapon) characterWeapon->crossHair = crossHair;
    if (inGameKickSkill) inGameKickSkill->Setup(playerUnit.Get());
    if (inGameStimPackSkill) inGameStimPackSkill->Setup(characterWeapon);
    // The stim pack's overlay comes with the weapons, not with the HUD.
    LoadScreenEffect(kStimScreenEffect);
}

void InGameUIBase::AddStimPackCount(int charge) {
    stimPackCount += charge;
    if (inGameStimPackSkill && inGameStimPackSkill->Charge(charge)) PlayScreenEffect("ItemScreen_StimGet");
}

void InGameUIBase::SetZoomScope(bool on) {
    ShowZoomScope(on);
    if (characterWeapon) characterWeapon->SetZoom(on, true);
}

void InGameUIBase::ShowZoomScope(bool on) {
    if (zoomScope && zoomScope->gameObject()->activeSelf() != on) zoomScope->gameObject()->SetActive(on);
    engine::Camera* view = characterWeapon ? characterWeapon->firstPersonCamera.Get() : nullptr;
    if (!view) return;
    // The weapon view's camera is hidden, never the weapon handler: its timed restores (the
    // stim pack's) must outlive the scope.
    engine::GameObject* go = view->gameObject();
    if (go->GetComponentInChildren<CharacterWeapon>(true))
        view->SetEnabled(!on);
    else if (go->activeSelf() == on)
        go->SetActive(!on);
}

}  // namespace game
