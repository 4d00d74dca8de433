#pragma once
#include <memory>
#include <string>

#include "tests/support/EngineTest.h"
#include "tests/support/MonsterArena.h"

namespace monster_test {

// Monster tests on the manual clock, in a fresh arena each.
class MonsterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        arena = std::make_unique<MonsterArena>();
        bm = arena->bm;
        slow = arena->slow;
        player = arena->player;
        throwTarget = arena->throwTarget;
    }
    void TearDown() override {
        arena.reset();
        engine::Time::timeScale = 1.0f;
        EngineTest::TearDown();
    }

    static const game::DataTableMonster::Row& Row(std::string_view code) { return MonsterArena::Row(code); }

    template <class M = game::Monster>
    M* Build(game::Monster::AttackType type = game::Monster::AttackType::Close) {
        M* m = arena->Build<M>(type);
        log = arena->log;
        return m;
    }
    template <class M>
    M* Spawn(M* m, std::string_view code, glm::vec3 at, int unitId = 7) {
        return arena->Spawn(m, code, at, unitId);
    }

    // A shot of the player's on `m`, handed to the battle manager as the weapons hand theirs;
    // a blast's at full range when `blast` is set.
    void Shoot(game::Monster* m, int damage, game::GameUnit::eDamageArea area, bool blast = false,
               std::string_view weapon = "AR_A01") {
        game::BattleManager::DamageInfo info(-1, m->unitId, weapon, damage, area, m->transform(),
                                             m->transform()->position());
        if (blast)
            bm->SetDamage(info, 1.0f);
        else
            bm->SetDamage(info);
    }

    engine::Animator* Anim(game::Monster* m) { return m->GetComponent<engine::Animator>(); }
    bool Trigger(game::Monster* m, const char* name) { return Anim(m)->GetBool(name); }
    void ClearTriggers(game::Monster* m) {
        for (std::string_view t : game::Monster::ANIMATOR_TRIGGERS) Anim(m)->ResetTrigger(t);
    }
    std::string State(game::Monster* m) { return Anim(m)->GetCurrentAnimatorStateInfo(0).shortName(); }

    // Runs frames until `done` holds; the seconds that took, or -1 when `limit` passed first.
    template <class F>
    double SecondsUntil(F&& done, double limit) {
        const double start = clock.Now();
        while (clock.Now() - start < limit) {
            Step();
            if (done()) return clock.Now() - start;
        }
        return -1.0;
    }
    template <class F>
    bool RunUntil(F&& done, double limit) {
        return SecondsUntil(done, limit) >= 0.0;
    }

    std::unique_ptr<MonsterArena> arena;
    battle_test::RecordingBattleManager* bm = nullptr;
    game::SlowMotion* slow = nullptr;
    battle_test::TestPlayer* player = nullptr;
    engine::Transform* throwTarget = nullptr;
    MessageLog* log = nullptr;
};

}  // namespace monster_test
