#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/AllocCounter.h"
#include "content/templates/WorldEffectTemplates.h"
#include "content/weapons/WeaponFolders.h"
#include "content/weapons/WeaponView.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/controls/FPSCamera.h"
#include "game/common/WorldEffects.h"
#include "game/data/DataTable.h"
#include "game/persistence/UserInfo.h"
#include "game/common/DamageObject.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/CharacterWeaponData.h"
#include "game/weapons/RocketMissile.h"
#include "game/weapons/WorldRaycastRocket.h"
#include "tests/support/MonsterArena.h"

namespace {

// A unit that only keeps its points: what the shot costs, not what the target does with it.
class BenchTarget : public game::GameUnit {
public:
    void SetRemoteDamage(std::string_view, int, eDamageArea) override {}
    void SetRemoteRangeDamage(std::string_view, int, eDamageArea) override {}
    void SetRangeDamage(std::string_view, int, eDamageArea, float) override {}
};

// The monster arena, the player's camera at eye height looking along +Z and the real weapon
// view loaded with `code` from the shipped folders, drawn and idle.
class Range {
public:
    explicit Range(const char* code) {
        data_ = std::filesystem::temp_directory_path() / ("torvane-bench-weapons-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data_);
        engine::Application::SetDataPathOverride(data_.string());
        engine::PlayerPrefs::Reload();
        game::UserInfo::ResetInstanceForTest();
        game::DataTable::Clear();
        engine::Random::InitState(3);
        eng = std::make_unique<engine::Engine>(clock);
        arena = std::make_unique<monster_test::MonsterArena>();
        arena->bm->record = false;
        content::weapons::RegisterWeaponFolders();
        engine::GameObject* cam = engine::GameObject::Create("FPSCamera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0.0f, 1.0f, 0.0f});
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<game::FPSCamera>();
        engine::GameObject* view = engine::GameObject::Create("WeaponView", cam->transform());
        content::weapons::BuildWeaponView(*view);
        weapon = view->GetComponent<game::CharacterWeapon>();
        weapon->isLocalPlayer = true;
        weapon->StartRoutine(weapon->InitWeapons(code, "Near_Fist"));
        Run(60);
        weapon->gameObject()->BroadcastMessage("Reset");
        Run(60);
    }
    ~Range() {
        arena.reset();
        eng.reset();
        engine::Resources::Clear();
        game::DataTable::Clear();
        std::filesystem::remove_all(data_);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(1.0 / 60.0);
            eng->Step();
        }
    }
    // One shot's late update: every pellet cast and resolved, the effects and the kick.
    void Shot() {
        weapon->isWeaponFired = true;
        weapon->LateUpdate();
        weapon->GetCurrentWeapon()->bullet = 30;
        game::FPSCamera::instance()->recoilAngles = glm::vec3(0.0f);
        weapon->accuracy = 0.0f;
    }
    // Targets with a body and a head box, spread over a cone ahead; one in `onLine` stands on the line of fire.
    void Targets(int units, int onLine) {
        const int enemy = engine::LayerMask::NameToLayer("Enemy");
        for (int i = 0; i < units; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Target");
            go->layer = enemy;
            auto* unit = go->AddComponent<BenchTarget>();
            unit->unitId = 1000 + i;
            unit->SetupHealth(1 << 30);
            const float z = 5.0f + 3.0f * float(i);
            const float x = i % onLine == 0 ? 0.0f : std::sin(float(i)) * 0.3f * z;
            go->transform()->SetPosition({x, 0.0f, z});
            for (auto [part, y] :
                 {std::pair{game::DamageObject::Part::Body, 1.0f}, {game::DamageObject::Part::Head, 1.6f}}) {
                engine::GameObject* c = engine::GameObject::Create("Part", go->transform());
                c->layer = enemy;
                c->transform()->localPosition = {0.0f, y, 0.0f};
                c->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
                c->AddComponent<game::DamageObject>()->part = part;
            }
        }
        engine::Physics::SyncTransforms();
    }

    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<monster_test::MonsterArena> arena;
    game::CharacterWeapon* weapon = nullptr;

private:
    std::filesystem::path data_;
};

// One shotgun volley (eight pellets, the row's penetration) into fifteen monsters crowding the
// line of fire, each with its body and head colliders and its capsule.
void BM_ShotgunVolley15Monsters(benchmark::State& state) {
    {
        Range range("SG_A01");
        for (int i = 0; i < 15; ++i) {
            game::Monster* m = range.arena->Build();
            const float a = (float(i) - 7.0f) * 0.03f;
            range.arena->Spawn(m, "Wolf", {std::sin(a) * 8.0f, 0.0f, 6.0f + float(i % 5)}, i);
            m->SetupHealth(1 << 30);
            m->SetupShield(0);
        }
        engine::Physics::SyncTransforms();
        range.weapon->accuracyRate = 1.0f;
        bench::RunCountingAllocations(
            state, [&](int64_t) { range.Shot(); }, "heap_allocs_per_shot");
    }
}
BENCHMARK(BM_ShotgunVolley15Monsters)->Unit(benchmark::kMicrosecond);

// One rocket from the muzzle into a crowd of fifteen monsters: its flight frames until the contact, the
// blast through the area damage with its fall-off, the monsters' hit reactions, the explosion
// effect with its light and the slow motion it starts.
void BM_RocketBlast15Monsters(benchmark::State& state) {
    {
        Range range("AR_A01");
        content::RegisterWorldEffectTemplates();
        game::WorldEffects::instance()->Init();
        monster_test::MonsterArena& arena = *range.arena;
        range.weapon->transform()->parent()->SetParent(arena.player->transform());
        for (int i = 0; i < 15; ++i) {
            game::Monster* m = arena.Build();
            const float a = (float(i) - 7.0f) * 0.12f;
            // Beyond the blast's reach of the player, who fires from the origin.
            arena.Spawn(m, "Wolf", {std::sin(a) * 6.0f, 0.0f, 9.0f + float(i % 4)}, i);
            m->moveSpeed = 0.0f;
            m->SetupHealth(1 << 30);
            m->SetupShield(0);
        }
        range.Run(60);
        game::WorldRaycastRocket* launcher = game::WorldRaycastRocket::instance();
        int frames = 0;
        auto blast = [&] {
            game::RocketMissile* rocket = launcher->FireRocket(arena.player, "AC_001", {0, 0, 1}, {0, 0, 1});
            while (rocket && rocket->isEnable) {
                range.Run(1);
                ++frames;
            }
        };
        for (int i = 0; i < 10; ++i) blast();  // every pooled rocket and explosion used once
        frames = 0;
        const int64_t blasts = bench::RunCountingAllocations(
            state, [&](int64_t) { blast(); }, "heap_allocs_per_blast");
        state.counters["frames_per_blast"] = double(frames) / double(blasts ? blasts : 1);
    }
}
BENCHMARK(BM_RocketBlast15Monsters)->Unit(benchmark::kMicrosecond);

// A single hit-scan shot (the rifle: one ray, penetration 2) with 60 colliders in range: the
// ray with its spread and the hits it resolves.
void BM_HitScanShot60Colliders(benchmark::State& state) {
    {
        Range range("AR_A01");
        range.Targets(30, 5);
        range.weapon->accuracyRate = 0.0f;
        bench::RunCountingAllocations(
            state, [&](int64_t) { range.weapon->CastShotRays(); }, "heap_allocs_per_shot");
    }
}
BENCHMARK(BM_HitScanShot60Colliders)->Unit(benchmark::kMicrosecond);

// The same shot with all that follows it: muzzle flash, light, tracer, the fire sound, the kick.
void BM_ShotWithEffects60Colliders(benchmark::State& state) {
    {
        Range range("AR_A01");
        range.Targets(30, 5);
        range.weapon->accuracyRate = 0.0f;
        bench::RunCountingAllocations(
            state, [&](int64_t) { range.Shot(); }, "heap_allocs_per_shot");
    }
}
BENCHMARK(BM_ShotWithEffects60Colliders)->Unit(benchmark::kMicrosecond);

// The bare physics query of that shot on the same scene, for the ratio.
void BM_BareRaycastAll60Colliders(benchmark::State& state) {
    {
        Range range("AR_A01");
        range.Targets(30, 5);
        std::vector<engine::RaycastHit> hits;
        hits.reserve(64);
        const engine::Ray ray({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        const uint32_t mask = engine::LayerMask::GetMask({"Enemy", "Bullet"});
        for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::RaycastAll(ray, hits, 200.0f, mask));
    }
}
BENCHMARK(BM_BareRaycastAll60Colliders)->Unit(benchmark::kMicrosecond);

// Steady frames with the rifle's trigger held: shots at its rate, the effects and sounds, the
// recoil and its recovery, the view's animation.
void BM_FiringFrame(benchmark::State& state) {
    {
        Range range("AR_A01");
        range.Targets(30, 5);
        range.weapon->SetFireBegin();
        auto frame = [&] {
            range.weapon->GetCurrentWeapon()->bullet = 30;  // never runs dry: no reload in the middle
            range.Run(1);
        };
        for (int i = 0; i < 120; ++i) frame();
        bench::RunCountingAllocations(state, [&](int64_t) { frame(); });
    }
}
BENCHMARK(BM_FiringFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
