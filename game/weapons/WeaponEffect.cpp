/*
 * Plays a weapon's flashes, shells and sounds in answer to messages sent by name. Initialize fills
 * the effect pools from the setup, and LoadDefaultAudio creates one source per sound, whose clip
 * SetAudioClip may replace. OnFire, OnEjectBullet and OnPlaySound then only reuse these objects. A
 * sound without a clip stays silent.
 */
#include "game/weapons/WeaponEffect.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponEffectSetup.h"
#include "game/weapons/WeaponEventNode.h"

namespace game {

namespace {

void MakePool(std::optional<GameObjectPool>& pool, const std::string& path, int count, engine::Transform* parent) {
    // An empty path leaves the optional unset, which the later checks read as no such effect.
    if (path.empty()) return;
    pool.emplace();
    pool->Init(count, path, parent);
    for (auto& go : pool->List)
        if (go) go->SetActive(false);
}

// The next pooled object placed at `at` with `rotation`, active; null when the slot is empty.
engine::GameObject* Place(GameObjectPool& pool, glm::vec3 at, glm::quat rotation) {
    engine::GameObject* go = pool.Get();
    if (!go) return nullptr;
    go->SetActive(true);
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(rotation);
    return go;
}

void Replay(engine::GameObject* go) {
    // Null is accepted so that the result of Place can be passed straight in.
    if (!go) return;
    if (auto* ps = go->GetComponentInChildren<engine::ParticleSystem>(true)) {
        // Stopped first, because a pooled object may still be playing from an earlier shot.
        ps->Stop(true);
        ps->Play(true);
    }
}

}  // namespace

// Turns a key into the index shared by kSoundKeys, kSoundObjects, kDefaultClips and
// audioObjectDic, so these must stay in the same order. Returns -1 for an unknown key, which
// callers test before indexing.
int WeaponEffect::SoundIndex(std::string_view key) {
    for (int i = 0; i < kSounds; ++i)
        if (key == kSoundKeys[size_t(i)]) return i;
    return -1;
}

void WeaponEffect::Initialize(WeaponEventNode* node, const WeaponEffectSetup* setup) {
    weaponNode = node;
    if (!setup) {
        // The node is kept all the same and no pool is created, so OnFire leaves early at a node
        // with a muzzle.
        engine::log::Error("weapon {}: no WeaponEffectSetup, it fires without effects", gameObject()->name);
        return;
    }
    engine::Transform* parent = transform();
    MakePool(muzzleFireEffect, setup->pathMuzzleFire, 10, parent);
    // One light serves every shot, and OnFire restarts its animation.
    MakePool(muzzleFireLightEffect, setup->pathMuzzleFireLight, 1, parent);
    MakePool(muzzleFireBulletEffect, setup->pathMuzzleFireTrace, 10, parent);
    MakePool(ejectionEffect, setup->pathEjectionBullet, 10, parent);
}

void WeaponEffect::LoadDefaultAudio(engine::Transform* parent, bool isLocalPlayer) {
    engine::GameObject* holder = engine::GameObject::Create("AudioHolder", parent);
    holder->transform()->localPosition = glm::vec3(0.0f);
    holder->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int i = 0; i < kSounds; ++i) {
        engine::GameObject* go = engine::GameObject::Create(kSoundObjects[size_t(i)], holder->transform());
        auto* source = go->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = isLocalPlayer ? 0.0f : 1.0f;
        // An empty path leaves the source without a clip, silent until SetAudioClip gives it one.
        if (*kDefaultClips[size_t(i)])
            source->clip = engine::Resources::Load<engine::AudioClip>(kDefaultClips[size_t(i)]);
        audioObjectDic[size_t(i)] = source;
    }
}

void WeaponEffect::SetAudioClip(std::string_view key, std::shared_ptr<const engine::AudioClip> clip) {
    const int i = SoundIndex(key);
    // A null clip keeps the one already there.
    if (!clip || i < 0) return;
    if (engine::AudioSource* source = audioObjectDic[size_t(i)].Get()) source->clip = std::move(clip);
}

void WeaponEffect::OnFire() {
    if (WeaponEventNode* node = weaponNode.Get(); node && node->muzzleNode) {
        if (!muzzleFireEffect) return;  // no flash, no sound
        const glm::vec3 at = node->muzzleNode->position();
        // The position comes from the muzzle, but the direction from this object's own transform.
        const glm::quat rotation = transform()->rotation();
        Replay(Place(*muzzleFireEffect, at, rotation));
        if (muzzleFireLightEffect)
            if (engine::GameObject* light = Place(*muzzleFireLightEffect, at, rotation))
                if (auto* anim = light->GetComponent<engine::Animation>()) {
                    anim->Stop();
                    anim->Play();
                }
        if (muzzleFireBulletEffect) Replay(Place(*muzzleFireBulletEffect, at, rotation));
    }
    // Reached after a flash, and also when there is no muzzle node, where the sound is the whole
    // effect.
    OnPlaySound("fire");
}

void WeaponEffect::OnEjectBullet() {
    WeaponEventNode* node = weaponNode.Get();
    if (!node || !node->ejectionPort || !ejectionEffect) return;
    engine::GameObject* shell = ejectionEffect->Get();
    if (!shell) return;
    shell->SetActive(true);
    shell->transform()->SetPosition(node->ejectionPort->position());
    // Set as local rotation, so the shell is aligned with its parent rather than with the world.
    shell->transform()->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (auto* ps = shell->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play(true);
}

void WeaponEffect::OnPlaySound(std::string_view key) {
    const int i = SoundIndex(key);
    if (i < 0) return;
    engine::AudioSource* source = audioObjectDic[size_t(i)].Get();
    if (source && source->clip) source->PlayOneShot(source->clip);
}

const engine::MessageTable* WeaponEffect::Messages() const {
    // Built once on first use and shared by the instances. The names must match those
    // CharacterWeapon sends, or the message finds no receiver here.
    static const auto table = engine::MessageTable::Of<WeaponEffect>({
        {"OnFire", &WeaponEffect::OnFire},
        {"OnEjectBullet", &WeaponEffect::OnEjectBullet},
        {"OnPlaySound", &WeaponEffect::OnPlaySound},
    });
    return &table;
}

}  // namespace game
