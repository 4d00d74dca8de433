#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// The result popup ("Study_Prefabs/InGameResultPopup") as far as the stage flow opens it: it
// learns how the run ended. Its screen, rewards and buttons come with the result popup's module.
class InGameResultPopup : public engine::Behaviour {
public:
    enum class Type { PlayerDead = 0, PortalOut = 1, AllStageClear = 2 };

    static inline int shownCount = 0;  // popups set up since start, for tools following a run

    Type type = Type::PlayerDead;
    bool isSetup = false;

    InGameResultPopup() { wantsUpdate_ = false; }

    void Setup(int type);

    const engine::MessageTable* Messages() const override;
};

}  // namespace game
