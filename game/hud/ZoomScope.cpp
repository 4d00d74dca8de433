#include "game/hud/ZoomScope.h"

#include "game/hud/InGameUIBase.h"

namespace game {

void ZoomScope::Setup(InGameUIBase* hud) { inGameUIBase = hud; }

void ZoomScope::ClickZoomOut() {
    if (InGameUIBase* hud = inGameUIBase.Get()) hud->SetZoomScope(false);
}

const engine::MessageTable* ZoomScope::Messages() const {
    static const auto table = engine::MessageTable::Of<ZoomScope>({
        {"ClickZoomOut", &ZoomScope::ClickZoomOut},
    });
    return &table;
}

}  // namespace game
