/*
 * Folds the live battle's state into one running 64-bit value. OfGame passes each field to Add,
 * which continues from the hash the previous call left, so the order of the calls is part of the
 * result.
 */
#include "game/bot/RunHash.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "game/battle/BattleManager.h"
#include "game/battle/MonsterManager.h"
#include "game/flow/GameInitializer.h"
#include "game/flow/Stage.h"
#include "game/units/Monster.h"
#include "game/units/Player.h"

namespace game {

uint64_t RunHash::Fnv1a(std::string_view bytes, uint64_t h) {
    // The unsigned type matters: a signed byte 0x80 would be sign-extended and flip the upper 56
    // bits of the hash as well.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

void RunHash::Add(const void* data, size_t size) { h_ = Fnv1a({static_cast<const char*>(data), size}, h_); }

uint64_t RunHash::OfGame() {
    using BM = BattleManager;
    RunHash h;
    h.Add(BM::totalGetGold);
    h.Add(BM::totalGetVornStone);
    h.Add(BM::killMonsterCount);
    h.Add(BM::killMonsterCountInTime);
    h.Add(BM::headshotCount);
    h.Add(BM::kickshotCount);
    h.Add(BM::totalPlayTime);
    h.Add(Stage::nowStageGrade);
    // With no player nothing is added, not even a zero.
    if (const Player* p = GameInitializer::localPlayer.Get()) {
        h.Add(p->health());
        const glm::vec3 at = p->transform()->position();
        h.Add(at);
    }
    if (const MonsterManager* mm = GameInitializer::monsterManager.Get()) {
        for (const Monster* m : mm->monsterObjectListInStage) {
            if (!m) continue;
            h.Add(m->unitId);
            const std::string& name = m->GetName();
            // Hashes the characters themselves; the one-argument Add would take the string
            // object's own bytes, pointer included, which differ between runs.
            h.Add(name.data(), name.size());
            h.Add(m->health());
            h.Add(m->isDead());
            const glm::vec3 at = m->transform()->position();
            h.Add(at);
        }
    }
    return h.value();
}

}  // namespace game
