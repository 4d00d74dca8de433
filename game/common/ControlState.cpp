/*
 * Holds the control state shared by the whole process and gathers the options from it, the user
 * info, the balance manager, the localization and the UI root into the preference store. The
 * stick's drag lasts a frame and is not stored.
 */
#include "game/common/ControlState.h"

#include "engine/io/PlayerPrefs.h"
#include <cmath>

#include "engine/ui/Localization.h"
#include "engine/ui/UIRoot.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/PrefsKey.h"
#include "game/persistence/UserInfo.h"

namespace game {

// Created with its defaults on the first call; callers must keep the reference, since a copy would
// miss later changes.
ControlState& ControlState::Current() {
    static ControlState state;
    return state;
}

void SaveStoredOptions() {
    using Prefs = engine::PlayerPrefs;
    const UserInfo& user = UserInfo::instance();
    const ControlState& controls = ControlState::Current();
    Prefs::SetFloat(PrefsKey::RotateSensitivity, controls.sensitivity);
    Prefs::SetFloat(PrefsKey::AimAssist, controls.magneticWeight);
    Prefs::SetInt(PrefsKey::ControlUI, int(BalanceManager::instance().nowUI));
    Prefs::SetString(PrefsKey::Language, engine::Localization::language());
    Prefs::SetInt(PrefsKey::AutoKick, user.useAutoKick ? 1 : 0);
    Prefs::SetInt(PrefsKey::Flashshot, user.useFlashshot ? 1 : 0);
    Prefs::SetInt(PrefsKey::FrameSkip, user.ingameTargetFrame);
    Prefs::SetInt(PrefsKey::Resolution, user.nowResolution);
    Prefs::SetInt(PrefsKey::ScreenEffect, user.useScreenEffect ? 1 : 0);
    // Stored as a whole percentage, 1.25 as 125; rounding keeps a product just below a whole
    // number from dropping by one.
    Prefs::SetInt(PrefsKey::UIScale, int(std::lround(engine::UIRoot::uiScale * 100.0f)));
    Prefs::Save();
}

}  // namespace game
