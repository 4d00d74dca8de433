/*
 * Plays pooled particle effects by key. Init fills one pool for each row of a fixed table, and
 * PlayEffect takes a copy from the matching pool, places it, and restarts its particles and sound.
 * Until Init has run the pools are empty and PlayEffect does nothing.
 */
#include "game/common/WorldEffects.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {

namespace {

struct EffectPoolSize {
    const char* key;
    const char* path;
    int count;
};

// Each row gives the key PlayEffect looks up, the resource path and the number of copies. A kind
// with 2 copies has fewer to show at once than one with 5.
constexpr EffectPoolSize kPools[] = {
    {"spark", "Effects/HitVehicle", 5},
    {"level", "Effects/HitWorld", 5},
    {"explosion", "Effects/explosionSmoke", 5},
    {"explosionMonster", "Effects/explosionMonster", 5},
    {"breakFlyweapon", "Effects/OBJbreakFlyweapon", 5},
    {"breakJar", "Effects/OBJbreakJar", 5},
    {"OBJbreakGoldLv1", "Effects/OBJbreakGoldLv1", 2},
    {"OBJbreakGoldLv2", "Effects/OBJbreakGoldLv2", 2},
    {"OBJbreakGoldLv3", "Effects/OBJbreakGoldLv3", 2},
    {"OBJbreakGoldLv4", "Effects/OBJbreakGoldLv4", 2},
    {"OBJbreakGoldLv5", "Effects/OBJbreakGoldLv5", 2},
    {"OBJbreakAmmoKit", "Effects/OBJbreakAmmoKit", 2},
    {"OBJbreakBox", "Effects/OBJbreakBox", 2},
    {"OBJbreakMedKit", "Effects/OBJbreakMedKit", 2},
};

}  // namespace

WorldEffects* WorldEffects::instance() {
    if (instance_) return instance_;
    // Awake records the new component in instance_. The pools still need Init.
    return engine::GameObject::Create("WorldEffects")->AddComponent<WorldEffects>();
}

void WorldEffects::Awake() { instance_ = this; }

void WorldEffects::OnDestroy() {
    effectPoolDic.clear();
    if (instance_ == this) instance_ = nullptr;
}

void WorldEffects::ClearPools() {
    // Goes through the slots, not this object's children, because PlayEffect may have moved a copy
    // under another parent.
    for (auto& [key, pool] : effectPoolDic)
        for (auto& slot : pool.List)
            if (engine::GameObject* go = slot.Get()) engine::Object::Destroy(go);
    effectPoolDic.clear();
}

void WorldEffects::Init() {
    ClearPools();  // a second Init must not leave the first set of copies behind
    for (const auto& pool : kPools) effectPoolDic[pool.key].Init(pool.count, pool.path, transform());
}

void WorldEffects::PlayEffect(std::string_view key, glm::vec3 position, glm::vec3 direction) {
    PlayEffect(key, position, direction, transform());
}

void WorldEffects::PlayEffect(std::string_view key, glm::vec3 position, glm::vec3 direction, engine::Transform* parent) {
    auto it = effectPoolDic.find(key);
    if (it == effectPoolDic.end()) return;
    // A copy may be gone, for example destroyed along with a parent it was attached to, hence the
    // null check.
    engine::GameObject* go = it->second.Get();
    if (!go) return;
    engine::Transform* t = go->transform();
    // Set on every play, since the copy may still hang under the parent of its last use. The
    // position is written afterwards, so the reparenting cannot shift it.
    t->SetParent(parent, true);
    t->SetPosition(position);
    // A direction shorter than about 1e-6 gives nothing to look along, so the copy keeps the
    // rotation it had.
    if (glm::dot(direction, direction) > 1e-12f) t->SetRotation(engine::Quaternion::LookRotation(direction));
    go->SetActive(true);
    // A copy still showing from its last turn restarts from the beginning (a system still
    // emitting would otherwise go on with its old cycle).
    if (auto* ps = go->GetComponent<engine::ParticleSystem>()) {
        ps->Stop();
        ps->Clear();
        ps->Play();
    }
    if (auto* sound = go->GetComponent<engine::AudioSource>()) sound->Play();
}

}  // namespace game
