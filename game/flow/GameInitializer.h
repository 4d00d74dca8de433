#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "game/common/RunState.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class BattleManagerInfo;
class CharacterWeapon;
class InGameUIBase;
class MonsterManager;
class Player;

// The battle scene's bootstrap: each time "Main" has loaded it creates the run's player,
// monster manager and battle manager (first stage of a run) or re-arms the ones that survived
// the load (following stage), then loads, places and starts everything for the stage.
class GameInitializer : public engine::Behaviour {
public:
    static constexpr float LoadingMinTime = 3.0f;

    BattleManagerInfo* battleManagerInfo = nullptr;
    InGameUIBase* inGameBase = nullptr;
    engine::GameObject* startSplash = nullptr;
    std::vector<std::shared_ptr<const engine::AudioClip>> bgms;  // battle music; one is picked per stage
    engine::AudioSource* inGameBgm = nullptr;
    std::shared_ptr<engine::Prefab> playerPrefab;
    std::shared_ptr<engine::Prefab> monManagerPrefab;

    // The run's identity: while the monster manager lives, a load of "Main" is the next stage
    // of the same run.
    static inline engine::Ref<Player>& localPlayer = RunState::Current().localPlayer;
    static inline engine::Ref<CharacterWeapon>& _characterWeapon = RunState::Current().characterWeapon;
    static inline engine::Ref<MonsterManager>& monsterManager = RunState::Current().monsterManager;

    bool isFirstStage = false;
    engine::Ref<engine::GameObject> loadingInstance;
    float loadingStartTime = 0.0f;
    // Set once the whole load has run (the splash is up).
    bool loaded = false;

    GameInitializer() { wantsUpdate_ = false; }

    void Awake() override;
    void OnDestroy() override;

    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void SetupStage();
    engine::Routine StartLoad();

private:
    // Whether this load is a following stage: the run's monster manager lives on.
    static bool RunContinues();

    int sceneLoadedListener_ = 0;
};

}  // namespace game
