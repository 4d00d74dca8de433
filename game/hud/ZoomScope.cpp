/*
 * Reports back to the HUD in two ways: the button message zooms out through it, while a check each
 * frame only hides the overlay once the weapon has left zoom.
 */
#include "game/hud/ZoomScope.h"

#include "game/hud/InGameUIBase.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

void ZoomScope::Setup(InGameUIBase* hud) { inGameUIBase = hud; }

void ZoomScope::ClickZoomOut() {
    if (InGameUIBase* hud = inGameUIBase.Get()) hud->SetZoomScope(false);
}

void ZoomScope::Update() {
    // The reference is read afresh each frame; without a HUD or weapon nothing happens.
    InGameUIBase* hud = inGameUIBase.Get();
    if (hud && hud->characterWeapon && !hud->characterWeapon->IsZoom()) hud->ShowZoomScope(false);
}

const engine::MessageTable* ZoomScope::Messages() const {
    static const auto table = engine::MessageTable::Of<ZoomScope>({
        {"ClickZoomOut", &ZoomScope::ClickZoomOut},
    });
    return &table;
}

}  // namespace game
