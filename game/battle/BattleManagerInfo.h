#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleHud;
class SplashControl;

// The battle scene's references for the stage battle manager; each stage load hands a fresh
// set to the manager that survived the load.
class BattleManagerInfo : public engine::Behaviour {
public:
    BattleHud* inGameUIBase = nullptr;
    SplashControl* splash = nullptr;
    engine::GameObject* portal = nullptr;
    engine::GameObject* portalOut = nullptr;
    engine::GameObject* portalEnd = nullptr;
    engine::GameObject* doorClose1 = nullptr;
    engine::GameObject* doorClose2 = nullptr;
    engine::GameObject* lavaTrap = nullptr;
    engine::GameObject* fadeEnd = nullptr;
    engine::GameObject* deadZone = nullptr;
    engine::GameObject* deadZoneCOL = nullptr;

    BattleManagerInfo() { wantsUpdate_ = false; }
};

}  // namespace game
