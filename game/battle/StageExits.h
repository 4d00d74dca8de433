#pragma once

namespace engine {
class GameObject;
}

namespace game {

// What the exits of a stage (portals, dead zone) ask of the stage battle manager, which
// implements it next to BattleManager.
class StageExits {
public:
    virtual ~StageExits() = default;
    virtual void BlockToPlayerAction() = 0;
    virtual void OpenEndlessMode() = 0;
    virtual void GetLuckyBox(bool isPortalOut) = 0;
    virtual void SetClearNowStage(bool toNextStage) = 0;
    // The dead zone's collider object, switched off once the player has left the stage.
    virtual engine::GameObject* DeadZoneCollider() = 0;
};

}  // namespace game
