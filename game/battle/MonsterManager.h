#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/GameObjectQueue.h"
#include "game/battle/ItemBase.h"
#include "game/data/DataTableMonster.h"
#include "game/data/DataTableStage.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace game {

class BattleManager;
class Monster;
class MonsterObjectPool;
class Player;
class MonsterMarker;

// The run's monster manager (on "_MonsterManager", tagged "DontDestroy"): it builds a pool of
// monster objects per template and their colour variants at the run's first stage, spawns
// monsters at shuffled spawn points on the stage row's schedule, keeps the monsters on the
// field for lookups by unit id, takes the dead back, and scatters the items of head-shot and
// kick kills. Nothing it hands out is created during a stage.
class MonsterManager : public engine::Behaviour {
public:
    enum class eItemGetType { HeadShot = 0, Kick = 1 };

    static constexpr int MON_MAX = 5;
    static constexpr int kMaterialCount = 11;  // colours 1-10 at 0-9, the base material at 10
    static constexpr int kBaseMaterial = 10;
    static constexpr int kItemKinds = 4;
    // Held back by each item queue for bursts (a kill drops up to nine items): whole-campaign bot
    // runs had at most 18 of one kind out at once.
    static constexpr int kItemSpares = 16;
    static constexpr std::array<const char*, kItemKinds> itemPaths = {"Effects/TraceItemBonus", "Effects/TraceItemGold",
                                                                      "Effects/TraceItemAmmo",
                                                                      "Effects/TraceItemMedKit"};
    static constexpr std::array<float, 9> itemDropAngles = {0, 15, -15, 30, -30, 45, -45, 60, -60};

    using MaterialSet = std::array<std::shared_ptr<engine::Material>, kMaterialCount>;

    engine::Transform* poolTrans = nullptr;
    BattleManager* battleManager = nullptr;
    engine::Transform* targetTrans = nullptr;
    std::map<std::string, MonsterObjectPool*, std::less<>> monsterPool;
    std::vector<Monster*> monsterObjectListInStage;
    int monsterID = 0;
    int nowSpawnMonCount = 0;
    int monMaxCountInStage = 0;
    const DataTableStage::Row* nowStageRow = nullptr;
    std::vector<DataTableStage::MonsterInfo> monstersInfo;
    std::map<std::string, MaterialSet, std::less<>> monsterMatDic;
    // The HUD's widgets belong to the battle scene, which may go while the spawner still runs.
    engine::Ref<MonsterMarker> uiRadar;
    engine::Ref<MonsterMarker> uiMonsterStatusBar;
    std::array<int, kItemKinds> itemChance = {7, 45, 24, 24};
    std::vector<std::unique_ptr<GameObjectQueue<ItemBase>>> ItemPoolList;

    // Kept for following a run: how often the flow asked for each step.
    int poolBuilds = 0;
    int itemPoolBuilds = 0;
    bool lastItemPoolEndless = false;
    int spawnStarts = 0;
    int resets = 0;
    int spawnedCount = 0;  // monsters put on the field this run
    int deadCount = 0;     // of those, the ones whose death played out (kills, blasts, the dead zone)

    MonsterManager() { wantsUpdate_ = false; }

    engine::Routine CreateAllMonsterObjects();
    engine::Routine InitItemPool(bool isEndless);
    void SetUIDisplayControl(MonsterMarker* radar, MonsterMarker* statusBar);
    void StartSpawn();
    Monster* GetMonster(int unitId) const;
    void StopAllMonster();
    void ResetAllMonster();
    void MakeItem(eItemGetType deadType, std::string_view monsterName, glm::vec3 deadBodyPos, Player* player);

    // The colour variant a stage's "mat_type" picks: "Color1".."Color10" are 0-9, the rest the base.
    static int ColorIndex(std::string_view matType);
    // Items scattered by one kill of `monsterName`.
    static int ItemCount(eItemGetType deadType, std::string_view monsterName);
    static std::string MaterialPath(const std::string& assetbundle, int colour);  // 0: the base material

    void Awake() override;
    const engine::MessageTable* Messages() const override;

private:
    // One of the stage's monster kinds, resolved once per stage.
    struct Kind {
        const DataTableMonster::Row* row = nullptr;
        MonsterObjectPool* pool = nullptr;
        const MaterialSet* materials = nullptr;
        int probability = 0;
    };

    engine::Routine updateSpawnMosters();
    void SpawnCycle();
    void Spawn(engine::GameObject* go, const DataTableMonster::Row& row, engine::Transform* spawnTrans,
               const std::shared_ptr<engine::Material>& material);
    void monsterIsDeadFinished(Monster* monster);
    void TakeBack(Monster* monster);
    bool AnyKindAvailable() const;

    std::vector<Kind> kinds_;
    int colorIndex_ = kBaseMaterial;
    engine::RoutineHandle spawnRoutine_;
};

}  // namespace game
