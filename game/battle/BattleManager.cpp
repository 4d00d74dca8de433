#include "game/battle/BattleManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "game/common/SlowMotion.h"
#include "game/persistence/UserInfo.h"
#include "game/common/DamageObject.h"
#include "game/units/ExplosiveMonster.h"
#include "game/units/Player.h"
#include "game/weapons/CharacterWeapon.h"

namespace game {

namespace {

GameUnit::eDamageArea AreaOfPart(DamageObject::Part part) {
    switch (part) {
        case DamageObject::Part::Head: return GameUnit::eDamageArea::HEAD;
        case DamageObject::Part::Body:
        case DamageObject::Part::Leg: return GameUnit::eDamageArea::BODY;
        default: return GameUnit::eDamageArea::UNKNOWN;
    }
}

// Damage can disable units (and so edit the registry) while a blast walks it: walk a copy.
// Destruction waits for the end of the frame, so the copied pointers stay valid for the call.
// A death may set off another blast inside the walk, so each nesting level has its own list;
// the lists keep their capacity, so blasts in play do not allocate.
class UnitSnapshot {
public:
    UnitSnapshot() : level_(depth_++) {
        if (level_ < kLevels) {
            levels_[level_].assign(GameUnit::gameUnits.begin(), GameUnit::gameUnits.end());
        } else {
            deep_.assign(GameUnit::gameUnits.begin(), GameUnit::gameUnits.end());
        }
    }
    ~UnitSnapshot() { --depth_; }
    UnitSnapshot(const UnitSnapshot&) = delete;
    UnitSnapshot& operator=(const UnitSnapshot&) = delete;

    const std::vector<GameUnit*>& units() const { return level_ < kLevels ? levels_[level_] : deep_; }

private:
    static constexpr int kLevels = 8;
    // Room for a full field from the start: the first blasts of a battle find it.
    static std::array<std::vector<GameUnit*>, kLevels> Levels() {
        std::array<std::vector<GameUnit*>, kLevels> l;
        for (auto& v : l) v.reserve(256);
        return l;
    }
    static inline std::array<std::vector<GameUnit*>, kLevels> levels_ = Levels();
    static inline int depth_ = 0;
    int level_;
    std::vector<GameUnit*> deep_;
};

}  // namespace

BattleManager::~BattleManager() {
    if (instance_ == this) instance_ = nullptr;
}

CharacterWeapon* BattleManager::characterWeapon() {
    if (!_characterWeapon && localPlayerObject)
        _characterWeapon = localPlayerObject->GetComponentInChildren<CharacterWeapon>(true);
    return _characterWeapon.Get();
}

void BattleManager::Start() {
    // The manager starts once per run, right after its first stage loaded: drop what the
    // menu scenes left in the resource cache.
    engine::Resources::UnloadUnusedAssets();
}

void BattleManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void BattleManager::ExplosionDamage(glm::vec3 position, GameUnit* owner, std::string_view weaponCode, int damage,
                                    float radius) {
    ExplosionDamage(position, owner, weaponCode, damage, radius, nullptr, nullptr);
}

void BattleManager::ExplosionDamage(glm::vec3 position, GameUnit* owner, std::string_view weaponCode, int damage,
                                    float radius, GameUnit* hitUnit, engine::Component* hitCollider) {
    BattleManager* bm = instance() ? instance() : this;
    const int ownerId = owner ? owner->unitId : -1;
    bool hitAny = false;

    // Struck on a body part, the unit takes the whole blast there; struck anywhere else (its
    // mover's capsule, say) it is left to the area damage, so it is never spared nor hit twice.
    GameUnit* struck = nullptr;
    if (hitUnit && hitCollider) {
        if (auto* part = hitCollider->GetComponent<DamageObject>()) {
            DamageInfo info(ownerId, hitUnit->unitId, weaponCode, damage, AreaOfPart(part->part), hitUnit->transform(),
                            hitCollider->transform()->position());
            bm->SetDamage(info, 1.0f);
            hitAny = true;
            struck = hitUnit;
        }
    }

    if (radius > 0.0f) {
        UnitSnapshot snapshot;
        for (GameUnit* unit : snapshot.units()) {
            if (unit == struck || !unit->isActiveAndEnabled()) continue;
            const glm::vec3 unitPos = unit->transform()->position();
            const float distance = glm::length(unitPos - position);
            if (distance >= radius) continue;

            DamageInfo info;
            if (unit != owner) {
                info = DamageInfo(ownerId, unit->unitId, weaponCode, damage, GameUnit::eDamageArea::BODY,
                                  unit->transform(), unitPos);
            } else {
                // The player caught in their own rocket's blast takes a share set by the health
                // upgrades and is thrown clear. A grade below 1 counts as 1.
                const int grade = std::max(1, UserInfo::instance().Hp_Grade);
                info = DamageInfo(-1, unit->unitId, weaponCode, damage / (2 * grade), GameUnit::eDamageArea::BODY,
                                  unit->transform(), unitPos);
                if (auto* player = dynamic_cast<Player*>(unit)) player->SetThrustState(1.0f, position);
            }
            bm->SetDamage(info, (radius - distance) / radius);
            hitAny = true;
            if (unit == owner && unit->isDead()) return;
        }
    }

    if (hitAny) SlowMotion::instance()->Play(SLOWMOTION_EXPLOSION);
}

void BattleManager::ExplosiveMonsterDamage(glm::vec3 position, GameUnit* owner, int damage, float radius) {
    const int ownerId = owner ? owner->unitId : -1;
    UnitSnapshot snapshot;
    for (GameUnit* unit : snapshot.units()) {
        if (unit == owner || !unit->isActiveAndEnabled()) continue;
        const glm::vec3 offset = unit->transform()->position() - position;
        const float sq = glm::dot(offset, offset);
        if (sq < radius * radius) {
            const float ratio = (radius - std::sqrt(sq)) / radius;
            StartRoutine(DelayAttack(ownerId, engine::Ref<GameUnit>(unit), damage, ratio));
        }
    }
}

engine::Routine BattleManager::DelayAttack(int ownerId, engine::Ref<GameUnit> unit, int damage, float ratio) {
    co_await engine::WaitForSeconds(EXPLOSIVE_DELAY);
    GameUnit* u = unit.Get();
    if (!u || u->isDead()) co_return;
    if (typeid(*u) == typeid(ExplosiveMonster)) {
        static_cast<ExplosiveMonster*>(u)->ExplosiveDie();
        co_return;
    }
    DamageInfo info(ownerId, u->unitId, "ExplosiveMonster", damage, GameUnit::eDamageArea::BODY, u->transform(),
                    u->transform()->position());
    BattleManager* bm = instance() ? instance() : this;
    bm->SetDamage(info, ratio);
}

}  // namespace game
