/*
 * Keeps the monsters and items of a battle in pools and brings them in and out of play.
 * CreateAllMonsterObjects and InitItemPool fill the pools and must have run before StartSpawn or
 * MakeItem can produce anything. StartSpawn runs a routine that draws monster kinds by probability
 * every few seconds while the battle is playing. A monster goes out through Spawn and comes back
 * through TakeBack, after its death or in ResetAllMonster. Both keep the field count and the list
 * of monsters in step, and the count is what limits the next cycle.
 */
#include "game/battle/MonsterManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/UITweener.h"
#include "game/battle/BattleManager.h"
#include "game/battle/MonsterObjectPool.h"
#include "game/battle/PVEBattleManager.h"
#include "game/battle/SpawnPoint.h"
#include "game/battle/MonsterMarker.h"
#include "game/data/DataTable.h"
#include "game/common/RunState.h"
#include "game/persistence/UserInfo.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"
#include "game/weapons/AnimatorEventPlayEffect.h"
#include "game/weapons/AnimatorEventPlaySound.h"

namespace game {

namespace {

// Where a monster waits in its pool, relative to poolTrans: 100 units up, away from the floor.
constexpr glm::vec3 kParked{0.0f, 100.0f, 0.0f};
constexpr int kShuffleSwaps = 50;
// Multiplied by the player's magnet upgrade: a value of 2 pulls items in from 2.6 units.
constexpr float kMagnetReach = 1.3f;

// The sound and effect players of a monster's animation events make their objects now, at load
// time; a spawn then finds them ready.
void PreloadEventPlayers(engine::GameObject& go) {
    // Inactive children are searched too, since a part may be off now and turned on during a
    // fight.
    std::vector<AnimatorEventPlaySound*> sounds;
    go.GetComponentsInChildren(sounds, true);
    for (AnimatorEventPlaySound* s : sounds)
        if (!s->IsPreloaded()) s->Preload();
    std::vector<AnimatorEventPlayEffect*> effects;
    go.GetComponentsInChildren(effects, true);
    for (AnimatorEventPlayEffect* e : effects)
        if (!e->IsPreloaded()) e->Preload();
}

}  // namespace

void MonsterManager::Awake() {
    // Without a parent of its own choosing, the pool hangs under this object.
    if (!poolTrans) poolTrans = transform();
}

// Turns a stage's material name into a slot of a MaterialSet: "Color1" gives 0 and "Color10" gives
// 9. "Color11", "Color3x", a bare "Color" and any other name give the base material.
int MonsterManager::ColorIndex(std::string_view matType) {
    constexpr std::string_view prefix = "Color";
    if (matType.substr(0, prefix.size()) != prefix) return kBaseMaterial;
    const std::string_view digits = matType.substr(prefix.size());
    int k = 0;
    const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // The number has to use up the whole rest of the name, so trailing characters are rejected
    // rather than ignored.
    if (err != std::errc() || end != digits.data() + digits.size() || k < 1 || k > 10) return kBaseMaterial;
    return k - 1;
}

// Here colours count from 1, unlike the slots of ColorIndex: "Wolf" with 3 ends in "Wolf_Color3",
// and 0 gives the base material with no suffix.
std::string MonsterManager::MaterialPath(const std::string& assetbundle, int colour) {
    std::string path = "Assetbundle/Monster/" + assetbundle + "/FBX/Materials/" + assetbundle;
    if (colour > 0) path += "_Color" + std::to_string(colour);
    return path;
}

// A head shot on a Wolfman gives 1 * 2 = 2 items, a kick on a MinoOld 3 * 3 = 9. MakeItem may cut
// this down further.
int MonsterManager::ItemCount(eItemGetType deadType, std::string_view monsterName) {
    int count = deadType == eItemGetType::HeadShot ? 1 : 3;
    if (monsterName == "Soldier" || monsterName == "Wolfman" || monsterName == "Spear_Soldier") count *= 2;
    if (monsterName == "MinoOld" || monsterName == "MinoOldFar") count *= 3;
    return count;
}

engine::Routine MonsterManager::CreateAllMonsterObjects() {
    ++poolBuilds;
    for (const DataTableMonster::Row& row : DataTable::GetTable<DataTableMonster>()->GetRows<DataTableMonster::Row>()) {
        // Rows that share a prefab share one pool, and running this again does not build a pool
        // twice.
        if (monsterPool.count(row.prefab())) continue;
        auto* pool = gameObject()->AddComponent<MonsterObjectPool>();
        // Waits for the objects before the pool is registered, so no lookup finds a half-filled
        // pool.
        co_await pool->LoadObjects(MON_MAX, row.assetbundle(), row.prefab(), poolTrans);
        monsterPool.emplace(row.prefab(), pool);
        // Each object once awake, so its sound and effect players load what they play now
        // rather than in the middle of a stage.
        MonsterObjectPool::Queue& idle = pool->GetObject();
        for (size_t i = 0; i < idle.Count(); ++i) {
            engine::GameObject* go = idle.At(i);
            // Switched on just long enough to wake it, then off again as the pool expects of an
            // idle object.
            go->SetActive(true);
            PreloadEventPlayers(*go);
            go->SetActive(false);
        }
        MaterialSet set;
        // Colours 1 to 10 go into slots 0 to 9, matching ColorIndex. A material that does not load
        // leaves an empty slot, and Spawn then keeps the monster's current one.
        for (int k = 1; k <= 10; ++k)
            set[k - 1] = engine::Resources::Load<engine::Material>(MaterialPath(row.assetbundle(), k));
        set[kBaseMaterial] = engine::Resources::Load<engine::Material>(MaterialPath(row.assetbundle(), 0));
        monsterMatDic[row.name()] = std::move(set);
    }
    co_await engine::NextFrame{};
}

engine::Routine MonsterManager::InitItemPool(bool isEndless) {
    ++itemPoolBuilds;
    lastItemPoolEndless = isEndless;  // the endless mode changes the odds, not the pools
    // Destroying the old queues cuts their items' way back, so an item still flying cannot return
    // to a queue that is gone.
    ItemPoolList.clear();
    for (int i = 0; i < kItemKinds; ++i) {
        // Each queue is held by pointer because its items call back to its address; it must not
        // move when the list grows.
        auto queue = std::make_unique<GameObjectQueue<ItemBase>>();
        queue->Init(engine::Resources::Load<engine::Prefab>(itemPaths[i]), transform(), i == 0 ? 1 : 10, kItemSpares);
        ItemPoolList.push_back(std::move(queue));
    }
    co_await engine::NextFrame{};
}

void MonsterManager::SetUIDisplayControl(MonsterMarker* radar, MonsterMarker* statusBar) {
    uiRadar = radar;
    uiMonsterStatusBar = statusBar;
}

void MonsterManager::StartSpawn() {
    ++spawnStarts;
    // Only empties the list. Monsters still on the field have to go back through ResetAllMonster
    // beforehand.
    monsterObjectListInStage.clear();
    monsterObjectListInStage.reserve(64);  // past any stage's field, so spawns never grow it
    for (engine::Transform* point : SpawnPoint::spawnPoints)
        if (auto* tween = point->gameObject()->GetComponent<engine::UITweener>()) {
            // Rewound first, so the spawn points play their animation from the start at every
            // stage.
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    // One schedule at a time: a stage started again replaces the one before.
    StopRoutine(spawnRoutine_);
    spawnRoutine_ = StartRoutine(updateSpawnMosters());
}

engine::Routine MonsterManager::updateSpawnMosters() {
    nowStageRow = RunState::Current().nowStageRow;
    // Without a stage there is nothing to draw from, and the routine ends before the first cycle.
    if (!nowStageRow) co_return;
    monstersInfo = nowStageRow->monsterArray();
    colorIndex_ = ColorIndex(nowStageRow->mat_type());
    // A second limit besides the stage's own: the objects that all its kinds' pools hold together.
    // SpawnCycle takes one per monster and TakeBack gives it back.
    monMaxCountInStage = MON_MAX * static_cast<int>(monstersInfo.size());
    nowSpawnMonCount = 0;
    // For a grade of 0 or less the manager and target stay as they were, and the loop below spawns
    // only if that manager is playing.
    if (RunState::Current().nowStageGrade > 0) {
        battleManager = BattleManager::instance();
        engine::GameObject* playerObject = battleManager ? battleManager->GetLocalPlayer() : nullptr;
        targetTrans = playerObject ? playerObject->transform() : nullptr;
    }

    // The kinds are looked up once; each draw then only walks this list.
    auto* monsters = DataTable::GetTable<DataTableMonster>();
    kinds_.clear();
    kinds_.reserve(monstersInfo.size());
    for (const DataTableStage::MonsterInfo& info : monstersInfo) {
        Kind kind;
        kind.probability = info.probability;
        kind.row = monsters->GetRow<DataTableMonster::Row>("code", info.code);
        if (kind.row) {
            if (auto pool = monsterPool.find(kind.row->prefab()); pool != monsterPool.end()) kind.pool = pool->second;
            if (auto set = monsterMatDic.find(kind.row->name()); set != monsterMatDic.end())
                kind.materials = &set->second;
        }
        // A kind with no row or pool is still added: its probability takes up its share of the
        // range, so the kinds after it keep theirs.
        kinds_.push_back(kind);
    }

    const float wait = nowStageRow->spawn_time();
    // The first cycle runs at once, the wait comes after it. Once play stops the routine ends, and
    // only StartSpawn begins a new one.
    while (battleManager && battleManager->onPlaying) {
        SpawnCycle();
        co_await engine::WaitForSeconds(wait);
    }
}

bool MonsterManager::AnyKindAvailable() const {
    int start = 0;
    for (const Kind& k : kinds_) {
        // start is the lower edge of the kind's range. Draws run from 0 to 99, so with 60, 40 and
        // 20 the third kind starts at 100 and can never come up; counting it as available would
        // leave the draw in SpawnCycle looping.
        if (start < 100 && k.probability > 0 && k.row && k.pool && k.pool->GetObject().Count() > 0) return true;
        start += k.probability;
    }
    return false;
}

void MonsterManager::SpawnCycle() {
    const int maxCount = nowStageRow->max_mon_count();
    if (nowSpawnMonCount >= maxCount || SpawnPoint::SPAWN_MAX <= 0) return;
    // A reference to the list shared by the spawn points, so each cycle shuffles on from the order
    // the last one left.
    std::vector<int>& order = SpawnPoint::indexList;
    for (int s = 0; s < kShuffleSwaps; ++s) {
        const int a = engine::Random::Range(0, SpawnPoint::SPAWN_MAX);
        const int b = engine::Random::Range(0, SpawnPoint::SPAWN_MAX);
        std::swap(order[a], order[b]);
    }
    const int points = nowStageRow->spawn_point();
    for (int i = 0; i < points; ++i) {
        // Tested before each monster, as the cycle itself can fill the field: with 9 of 10 out and
        // 3 points, one monster comes and the rest are dropped.
        if (nowSpawnMonCount >= maxCount || monMaxCountInStage <= 0) break;
        // A kind that cannot be drawn or has nothing idle would be drawn again for ever.
        if (!AnyKindAvailable()) break;
        const Kind* chosen = nullptr;
        engine::GameObject* go = nullptr;
        // Draws until a pool hands something over. With 30 and 50 a draw of 29 takes the first
        // kind, 30 the second and 85 none, so it draws again. An empty pool also means a new draw,
        // which passes its share on to the other kinds.
        while (!go) {
            const int r = engine::Random::Range(0, 100);
            int sum = 0;
            chosen = nullptr;
            for (const Kind& k : kinds_) {
                sum += k.probability;
                if (r < sum) {
                    chosen = &k;
                    break;
                }
            }
            if (chosen && chosen->row && chosen->pool) go = chosen->pool->Get();
        }
        --monMaxCountInStage;
        // More monsters in a cycle than spawn points share the points.
        engine::Transform* at = SpawnPoint::spawnPoints[order[i % SpawnPoint::SPAWN_MAX]];
        // Gives both branches something to refer to, so no shared pointer is copied; an empty one
        // tells Spawn to leave the material alone.
        static const std::shared_ptr<engine::Material> none;
        Spawn(go, *chosen->row, at, chosen->materials ? (*chosen->materials)[colorIndex_] : none);
    }
}

void MonsterManager::Spawn(engine::GameObject* go, const DataTableMonster::Row& row, engine::Transform* spawnTrans,
                           const std::shared_ptr<engine::Material>& material) {
    ++nowSpawnMonCount;
    ++spawnedCount;
    go->SetActive(true);
    Monster* monster = go->GetComponent<Monster>();
    if (!monster) return;
    monsterObjectListInStage.push_back(monster);

    monster->code = row.code();
    monster->rowMonster = &row;  // its way back to the pool, whatever happens to this life
    // The object may have lived before: its old handler has to go, or one death would be reported
    // and taken back twice.
    monster->onDeadFinished.Clear();
    monster->onDeadFinished.Add([this](Monster* m) { monsterIsDeadFinished(m); });
    monster->moveSpeed = row.speed();
    monster->damage = row.damage();
    monster->SetupHealth(row.health());
    // The shield is a share of full health, cut to a whole number: health 150 with 0.33 gives 49.
    // A monster that uses none gets 0, which also clears what an earlier life left.
    monster->SetupShield(monster->useShield ? static_cast<int>(float(row.health()) * row.shield()) : 0);
    monster->attackDistance = row.attack_distance();
    // A new number for each life, so an id remembered from an earlier one does not find the reused
    // object.
    monster->unitId = monsterID++;
    monster->SetNickName(row.code());
    engine::Camera* cam = engine::Camera::main();
    monster->SetTarget(targetTrans, cam ? cam->transform() : nullptr);
    auto* pve = dynamic_cast<PVEBattleManager*>(battleManager);
    // Only the stage manager has a throw target; under another manager, or none, it is null.
    monster->SetAttackTarget(battleManager ? battleManager->GetLocalGameUnit() : nullptr,
                             pve ? pve->GetThrowTarget() : nullptr);

    // Comes after the stats and targets, so the new life starts with its own values and not those
    // of the last one.
    monster->Respawn(spawnTrans->position(), row);

    // Two levels above the spawn point; either level may be missing, which leaves the parent null.
    engine::Transform* stageParent = spawnTrans->parent() ? spawnTrans->parent()->parent() : nullptr;
    // Keeps the world position, so the place Respawn chose survives the change of parent.
    go->transform()->SetParent(stageParent, true);
    if (material && monster->meshRenderer) monster->meshRenderer->SetSharedMaterial(material);
    go->SendMessage("OnMaterialChanged");
    if (uiRadar) uiRadar->Mark(monster);
    if (uiMonsterStatusBar) uiMonsterStatusBar->Mark(monster);
}

void MonsterManager::monsterIsDeadFinished(Monster* monster) {
    // Counted here and not in TakeBack, so monsters cleared away by a reset do not count as
    // deaths.
    ++deadCount;
    TakeBack(monster);
}

void MonsterManager::TakeBack(Monster* monster) {
    --nowSpawnMonCount;
    // Listeners of this life must not hear the death of the next one.
    monster->onDead.Clear();
    engine::Transform* t = monster->transform();
    t->SetParent(poolTrans, false);
    // Set after the change of parent, because it is measured from poolTrans.
    t->localPosition = kParked;
    const DataTableMonster::Row* row = monster->rowMonster;
    auto pool = row ? monsterPool.find(row->prefab()) : monsterPool.end();
    // Without a row or pool there is nowhere to return it to: the budget stays reduced and the
    // list keeps the entry.
    if (pool == monsterPool.end()) return;
    ++monMaxCountInStage;
    pool->second->Set(monster->gameObject());
    auto at = std::find(monsterObjectListInStage.begin(), monsterObjectListInStage.end(), monster);
    if (at != monsterObjectListInStage.end()) monsterObjectListInStage.erase(at);
}

Monster* MonsterManager::GetMonster(int unitId) const {
    for (Monster* m : monsterObjectListInStage)
        if (m->unitId == unitId) return m;
    // Ids of monsters already back in their pool end up here too, so callers have to expect null.
    return nullptr;
}

void MonsterManager::StopAllMonster() {
    // The monsters stop where they are but stay on the field and in the list; only a reset takes
    // them back.
    for (Monster* m : monsterObjectListInStage) m->StopLvImmediately();
}

void MonsterManager::ResetAllMonster() {
    ++resets;
    // Taking a monster back removes it from the list: walk from the end.
    for (size_t i = monsterObjectListInStage.size(); i-- > 0;) {
        // The size is read again in case an earlier step removed more than one entry.
        if (i >= monsterObjectListInStage.size()) continue;
        Monster* m = monsterObjectListInStage[i];
        m->gameObject()->SetActive(false);
        TakeBack(m);
    }
    // Drops entries that TakeBack could not return to a pool.
    monsterObjectListInStage.clear();
}

void MonsterManager::MakeItem(eItemGetType deadType, std::string_view monsterName, glm::vec3 deadBodyPos,
                              Player* player) {
    if (!player || ItemPoolList.size() < kItemKinds) return;
    // Each item needs an angle of its own, so the number of angles is the upper limit.
    const int count = std::min<int>(ItemCount(deadType, monsterName), static_cast<int>(itemDropAngles.size()));
    if (RunState::Current().nowStageGrade > 100) {
        // The endless mode pays more VornStone and less ammunition and healing the longer it runs.
        const int t = BattleManager::totalPlayTime;
        // The three steps cover 0 to 59, 60 to 179 and from 180 seconds on. Each row must add up
        // to 100, or some draws would match no kind.
        if (t < 60)
            itemChance = {11, 75, 7, 7};
        else if (t <= 179)
            itemChance = {15, 75, 7, 3};
        else
            itemChance = {25, 73, 1, 1};
    }
    glm::vec3 away = deadBodyPos - player->transform()->position();
    // Items fan out level with the ground, whatever the difference in height between body and
    // player.
    away.y = 0.0f;
    // A body right at the player's feet flings along the player's view.
    away = glm::dot(away, away) > 1e-8f ? glm::normalize(away) : player->transform()->forward();
    const float magnet = UserInfo::instance().upgradeMagnetItem * kMagnetReach;
    // Declared outside the loop: a draw that matches no kind repeats the kind of the item before
    // it.
    int kind = 0;
    for (int i = 0; i < count; ++i) {
        const int r = engine::Random::Range(0, 100);
        int sum = 0;
        for (int j = 0; j < kItemKinds; ++j) {
            // With 11, 75, 7 and 7 a draw of 10 gives kind 0, 11 to 85 kind 1, 86 to 92 kind 2 and
            // 93 to 99 kind 3.
            sum += itemChance[j];
            if (r < sum) {
                kind = j;
                break;
            }
        }
        // Up to 5 degrees either way, so that equal kills do not scatter in the same pattern.
        const float angle = itemDropAngles[i] + float(engine::Random::Range(-5, 6));
        const glm::vec3 direction = engine::Quaternion::Euler(0.0f, angle, 0.0f) * away;
        ItemBase* item = ItemPoolList[kind]->Pop();
        // A queue without a usable template costs only this item; the others still drop.
        if (!item) continue;
        // The item is moved to the body before Drop, which starts its flight from there.
        item->transform()->SetPosition(deadBodyPos);
        item->Drop(player, direction, magnet);
    }
}

const engine::MessageTable* MonsterManager::Messages() const {
    // The stage exits reset the field by the first of these names, so the string has to stay even
    // if the method is renamed.
    static const auto table = engine::MessageTable::Of<MonsterManager>({
        {"ResetAllMonster", &MonsterManager::ResetAllMonster},
        {"StopAllMonster", &MonsterManager::StopAllMonster},
    });
    return &table;
}

}  // namespace game
