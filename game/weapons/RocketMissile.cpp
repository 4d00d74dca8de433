#include "game/weapons/RocketMissile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/BattleEvents.h"
#include "game/common/WorldEffects.h"
#include "game/data/DataTable.h"
#include "game/persistence/UserInfo.h"
#include "game/common/GameUnit.h"

namespace game {

namespace {
constexpr float kBurstHeight = 1.8f;  // the blast shows at chest height wherever the rocket was
}  // namespace

RocketMissile::RocketMissile() {
    weaponCode.reserve(16);
    particles_.reserve(8);
}

void RocketMissile::Awake() {
    GetComponentsInChildren(particles_, true);
    trigger_ = GetComponent<engine::Collider>();
}

void RocketMissile::PlayParticles(bool play) {
    for (engine::ParticleSystem* ps : particles_) {
        if (play)
            ps->Play(false);
        else
            ps->Stop(false);
    }
}

void RocketMissile::FireRocket(GameUnit* from, std::string_view code, bool damage, glm::vec3 pos, glm::vec3 dir,
                               glm::vec3 vehicleDir) {
    owner = from;
    weaponCode.assign(code);
    sendDamage = damage;
    auto* table = static_cast<DataTableWeapon*>(DataTable::GetTable("DataTableWeapon"));
    weaponData = table ? table->GetRow<DataTableWeapon::Row>("code", weaponCode) : nullptr;

    isEnable = true;
    elapsedTime = 0.0f;
    direction = dir * speed + vehicleDir;

    // Off and on again around the move: the trigger starts over at the muzzle and a trail does
    // not streak from where the rocket burst last time.
    engine::GameObject* go = gameObject();
    go->SetActive(false);
    if (trigger_) trigger_->SetEnabled(true);
    if (glm::dot(dir, dir) > 1e-12f) transform()->SetRotation(engine::Quaternion::LookRotation(dir));
    transform()->SetPosition(pos);
    rocketPosition = pos;
    go->SetActive(true);
    if (engine::GameObject* body = rocketObject.Get()) body->SetActive(true);
    PlayParticles(true);
    gravity = 0.0f;
}

void RocketMissile::Update() {
    if (!isEnable) return;
    const float dt = engine::Time::deltaTime;
    // The drop is taken per frame, so it grows with the number of frames in flight.
    rocketPosition = transform()->position() + direction * dt - glm::vec3(0.0f, 1.0f, 0.0f) * gravity;
    gravity += dt * gravityFactor;
    transform()->SetPosition(rocketPosition);
    elapsedTime += dt;
    if (elapsedTime >= lifeTime) {
        isEnable = false;
        Burst();
    }
}

void RocketMissile::OnTriggerEnter(engine::Collider& other) {
    if (!isEnable || other.GetComponent<RocketMissile>()) return;  // rockets pass each other
    GameUnit* hitUnit = other.GetComponentInParent<GameUnit>();
    if (hitUnit && hitUnit == owner.Get()) return;
    Burst();
    if (!sendDamage) return;
    if (BattleEvents* bm = BattleEvents::instance()) {
        const UserInfo& user = UserInfo::instance();
        bm->ExplosionDamage(transform()->position(), owner.Get(), weaponCode, user.rocketDamage(), user.rocketRange(),
                            hitUnit, &other);
    }
}

void RocketMissile::Burst() {
    if (engine::GameObject* body = rocketObject.Get()) body->SetActive(false);
    PlayParticles(false);
    // A spent rocket waits where it burst; without its trigger it is nothing a later one can hit.
    if (trigger_) trigger_->SetEnabled(false);
    const glm::vec3 p = transform()->position();
    if (WorldEffects* effects = WorldEffects::instance())
        effects->PlayEffect("explosion", {p.x, kBurstHeight, p.z}, glm::vec3(0.0f));
    isEnable = false;
}

}  // namespace game
