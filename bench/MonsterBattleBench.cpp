/*
 * Measures a frame of a full monster battle with real content but a stage table of its own. The
 * benchmark argument picks a stage row, which caps the crowd at 5, 15 or 45. Setup starts the pool
 * and spawn point routines, and these advance only as the engine steps, so frames run before
 * spawning begins and for another minute before measuring. Warm-up and measurement share one frame
 * lambda and its counter, so the player's walk and the kills carry on without a jump.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/AllocCounter.h"
#include "content/RegisterAll.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/MonsterManager.h"
#include "game/battle/PVEBattleManager.h"
#include "game/battle/SpawnPoint.h"
#include "game/units/ThrowWeaponPool.h"
#include "game/common/WorldEffects.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableStage.h"
#include "game/flow/Stage.h"
#include "game/persistence/UserInfo.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"

namespace {

// One measured frame, kept out of line so a profiler can count the steady frames alone
// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*SteadyFrame*').
template <class F>
[[gnu::noinline]] void SteadyFrame(F& frame) {
    frame();
}

// The arena's stage rows: grade 1 holds 5 monsters, 2 holds 15 and 3 holds 45 (every kind).
std::string BenchStages() {
    // Each row is grade, max_mon_count and the monster list; the other attributes are the same for
    // all three. The numbers after the names add up to 100 in every row, in the last one 8 x 11 +
    // 12.
    const char* rows[][3] = {{"1", "5", "spiderNear:50,Wolf:50"},
                             {"2", "15", "spiderNear:30,Wolf:30,Spear_Soldier:40"},
                             {"3", "45",
                              "spiderNear:11,spiderBlow:11,Wolf:11,Bird:11,Soldier:11,Spear_Soldier:11,Wolfman:11,"
                              "MinoOld:11,MinoOldFar:12"}};
    std::string text = "<data-set>\n";
    for (auto& r : rows)
        text += std::string("<record grade=\"") + r[0] +
                "\" ground_material=\"Ground_Meadow\" StageObstacle=\"none\" StagedecoGround=\"none\" "
                "StageBarricade=\"none\" StagedecoOut=\"none\" renderset=\"RenderSet_Meadow\" mat_type=\"Color3\" "
                "max_mon_count=\"" +
                r[1] + "\" monsters=\"" + r[2] + "\" spawn_point=\"5\" spawn_time=\"0.5\" time=\"600\" />\n";
    return text + "</data-set>\n";
}

// A battle without a screen: the arena floor, a player who does not die walking a small circle,
// the spawner with the shipped monsters, items and projectiles. Every second and a half the oldest
// living monster is killed (every fourth by a kick that scatters items), so deaths, pooling
// and respawns run all along.
// One iteration is one frame of 1/60 s: logic, physics and animation.
void BM_MonsterBattleFrame(benchmark::State& state) {
    const int monsters = int(state.range(0));
    // Counts between the registered ones round up to the next row, so 10 gives grade 2; anything
    // above 15 gives grade 3.
    const int grade = monsters <= 5 ? 1 : monsters <= 15 ? 2 : 3;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("torvane-bench-monsters-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    engine::Application::SetDataPathOverride(data.string());
    // Comes after the folder is wiped and the path is switched, so that preferences left by an
    // earlier run are not picked up.
    engine::PlayerPrefs::Reload();
    game::UserInfo::ResetInstanceForTest();
    game::DataTable::Clear();
    engine::Random::InitState(7);
    {
        engine::ManualClock clock;
        engine::Engine eng(clock);
        content::RegisterAll();
        const std::string stages = BenchStages();
        // Has to be in place before the stage table is first asked for below; the tables were
        // cleared above, so that request reads this text. The lambda keeps its own copy of it.
        engine::Resources::Register<engine::TextAsset>("Assetbundle/DataTable/stage", [stages] {
            auto t = std::make_shared<engine::TextAsset>();
            t->name = "stage";
            t->path = "Assetbundle/DataTable/stage";
            t->text = stages;
            return t;
        });
        auto load = [](const char* path) { return engine::Resources::Load<engine::Prefab>(path)->Instantiate(); };

        engine::GameObject* ground = engine::GameObject::Create("ground");
        ground->layer = engine::LayerMask::NameToLayer("Level");
        // The box is one unit thick, so centring it half a unit down puts its top at y = 0, the
        // height the player walks at.
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {80.0f, 1.0f, 80.0f};
        if (auto slow = engine::Resources::Load<engine::Prefab>("Battle/SlowMotion")) slow->Instantiate();
        engine::GameObject::Create("ThrowWeaponPool")->AddComponent<game::ThrowWeaponPool>();
        game::WorldEffects::instance()->Init();

        engine::GameObject* playerObject = load("Study_Prefabs/Player");
        playerObject->name = "Player";
        auto* player = playerObject->GetComponent<game::Player>();
        // The player_damage counter subtracts the final health from this same number, so change
        // both together.
        player->SetupHealth(1000000000);
        player->unitId = -1;
        auto* bm = engine::GameObject::Create("PVEBattleManager")->AddComponent<game::PVEBattleManager>();
        bm->SetLocalSession(-1);
        bm->SetLocalPlayer(playerObject);
        engine::GameObject* managerObject = load("Study_Prefabs/_MonsterManager");
        auto* manager = managerObject->GetComponent<game::MonsterManager>();
        manager->StartRoutine(manager->CreateAllMonsterObjects());
        manager->StartRoutine(manager->InitItemPool(false));
        auto* points = engine::Resources::Load<engine::Prefab>("Study_Prefabs/SpawnPoints_Normal")
                           ->Instantiate(managerObject->transform())
                           ->GetComponent<game::SpawnPoint>();
        points->StartRoutine(points->Setup());

        int frameNo = 0;
        auto frame = [&] {
            ++frameNo;
            const float t = float(frameNo) / 60.0f;
            // A circle of radius 2 at 0.8 radians a second: one lap takes about 7.9 s, or 471
            // frames.
            playerObject->transform()->SetPosition({2.0f * std::sin(t * 0.8f), 0.0f, 2.0f * std::cos(t * 0.8f)});
            if (frameNo % 90 == 0)
                for (game::Monster* m : manager->monsterObjectListInStage)
                    if (!m->isDead()) {
                        // Every fourth kill is a kick that scatters items.
                        if (frameNo % 360 == 0)
                            manager->MakeItem(game::MonsterManager::eItemGetType::Kick, m->GetName(),
                                              m->transform()->position(), player);
                        // The items are made first, while the monster still has its name and
                        // place. Leaving the loop right after the kill means the list is not
                        // walked again, so it may change during the call.
                        m->KillMe();
                        break;
                    }
            clock.Advance(1.0 / 60.0);
            eng.Step();
        };
        for (int i = 0; i < 120; ++i) frame();  // the pools fill one object a frame
        // The grade and its row are set before StartSpawn, so the spawner starts with this stage
        // already chosen.
        game::Stage::nowStageGrade = grade;
        game::Stage::nowStageRow = game::DataTable::GetTable<game::DataTableStage>()->GetRowByGrade(grade);
        bm->onPlaying = true;
        manager->StartSpawn();
        for (int i = 0; i < 60 * 60; ++i) frame();  // a minute in: the crowd is up and every path has run

        int onField = 0;
        // Adds up the crowd frame by frame; dividing by the iterations gives the average, so 3600
        // frames with 45 monsters each report 45.
        bench::RunCountingAllocations(state, [&](int64_t) {
            SteadyFrame(frame);
            onField += int(manager->monsterObjectListInStage.size());
        });
        state.counters["monsters_on_field"] = double(onField) / double(state.iterations());
        state.counters["spawned"] = double(manager->spawnedCount);
        // The drop since SetupHealth, warm-up included, not a figure per frame.
        state.counters["player_damage"] = double(1000000000 - player->health());
    }
    // The block above has ended, so the engine and its clock are gone before the resources and
    // tables are cleared.
    engine::Resources::Clear();
    game::DataTable::Clear();
    engine::Application::SetDataPathOverride("");
    std::filesystem::remove_all(data);
}
// The iteration count is fixed because the battle changes as it runs: 3600 frames make every run
// measure the same 60 s stretch instead of a length chosen by timing.
BENCHMARK(BM_MonsterBattleFrame)
    ->ArgName("monsters")
    ->Arg(5)
    ->Arg(15)
    ->Arg(45)
    ->Iterations(3600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
