/*
 * Runs the scope overlay's closing and its button prompt. A click asks the HUD to leave the zoom,
 * while Update watches the weapon and hides the overlay once it is no longer zoomed. Setup
 * supplies the HUD; without it both do nothing.
 */
#include "game/hud/ZoomScope.h"

#include "engine/ui/UILabel.h"
#include "game/hud/InGameUIBase.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

void ZoomScope::Setup(InGameUIBase* hud) { inGameUIBase = hud; }

void ZoomScope::ClickZoomOut() {
    if (InGameUIBase* hud = inGameUIBase.Get()) hud->SetZoomScope(false);
}

void ZoomScope::ShowClosePrompt() {
    shown_ = engine::ButtonPrompts::state();
    if (!closePrompt) return;
    const bool touch = shown_.device == engine::InputDevice::Touch;
    closePrompt->SetText(touch ? std::string() : engine::ButtonPrompts::Fill("{Zoom}"));
}

void ZoomScope::Update() {
    // Comparing with the remembered state rebuilds the label only when the input device or its
    // prompts change.
    if (engine::ButtonPrompts::state() != shown_) ShowClosePrompt();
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
