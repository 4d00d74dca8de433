/*
 * Builds the weapons for the slots, loads their content over many frames and puts the chosen one
 * on the view. InitWeapons settles the slot codes, creates one weapon per distinct code and waits
 * while InitWeaponsData loads them in turn. Reset starts a stage: it refills the ammunition and
 * starts SetWeaponData, which swaps controller, meshes, damage and mobility. Loading has to be
 * over by then, because a weapon without loaded content leaves the old controller and meshes in
 * place.
 */
#include "game/weapons/CharacterWeapon.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/common/FirstPersonView.h"
#include "game/data/DataTable.h"
#include "game/data/DataTableWeapon.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "game/weapons/CharacterWeaponData.h"
#include "game/weapons/WeaponEffect.h"
#include "game/weapons/WeaponEventNode.h"
#include "game/weapons/WorldLaycast.h"

namespace game {

CharacterWeapon::CharacterWeapon() {
    layer_Enemy = engine::LayerMask::NameToLayer("Enemy");
    layer_Player = engine::LayerMask::NameToLayer("Player");
    layer_Level = engine::LayerMask::NameToLayer("Level");
    layer_Bullet = engine::LayerMask::NameToLayer("Bullet");
    raycastLayerMask = WorldLaycast::MakeLayerMask({layer_Enemy, layer_Bullet});
    // Both views get the same time and curve, so they narrow and widen in step.
    for (SmoothFloat* f : {&fov, &firstPersonFov}) {
        f->Duration = 0.1f;
        f->Ease = EasingType::Quadratic;
    }
    attackedGameUnit.reserve(16);
    meshScratch_.reserve(8);
}

void CharacterWeapon::Awake() {
    animator = GetComponent<engine::Animator>();
    weaponNode = GetComponent<WeaponEventNode>();
    worldRaycast = engine::GameObject::Create("worldRaycast", transform())->AddComponent<WorldLaycast>();
    // There may be no main camera yet; InitWeaponsData asks again before it places the sounds.
    if (!mainCamera) mainCamera = engine::Camera::main();
}

CharacterWeaponData* CharacterWeapon::GetMainWeapon() const { return GetWeaponDataBySlot(eWeaponSlot::MainWeapon); }

CharacterWeaponData* CharacterWeapon::GetWeaponDataBySlot(eWeaponSlot slot) const {
    auto it = weapons.find(equippedWeaponCodes[size_t(slot)]);
    // A slot whose code has no weapon gives null, so callers have to check.
    return it == weapons.end() ? nullptr : it->second;
}

void CharacterWeapon::CreateWeaponObject(const std::string& code) {
    if (weapons.count(code)) return;  // two slots with one code share the weapon
    engine::GameObject* go = engine::GameObject::Create(code, transform());
    go->transform()->localPosition = glm::vec3(0.0f);
    auto* data = go->AddComponent<CharacterWeaponData>();
    data->Initialize(code);
    // The key is the requested code. For a code missing from the table the weapon takes the first
    // row, so its weaponCode can differ from the key.
    weapons.emplace(code, data);
    order_.push_back(data);
}

engine::Routine CharacterWeapon::InitWeapons(std::string mainWeapon, std::string subWeapon) {
    if (!mainWeapon.empty() &&
        !DataTable::GetTable<DataTableWeapon>()->GetRow<DataTableWeapon::Row>("code", mainWeapon)) {
        // A stored code from another version of the table: play with the default weapon.
        engine::log::Warning("the equipped weapon \"{}\" is not in the weapon table; \"{}\" is used instead",
                             mainWeapon, UserInfo::DEFAULT_WEAPON);
        mainWeapon = std::string(UserInfo::DEFAULT_WEAPON);
    }
    // An empty main code keeps the one already in the slot, while the sub code is always replaced.
    // The third slot's code is not touched here.
    if (!mainWeapon.empty()) equippedWeaponCodes[0] = std::move(mainWeapon);
    equippedWeaponCodes[1] = std::move(subWeapon);
    // With the codes PT_001, AC_001 and AC_001 this makes two weapons, the second serving two
    // slots.
    for (const std::string& code : equippedWeaponCodes) CreateWeaponObject(code);
    currentSlot = eWeaponSlot::MainWeapon;
    co_await InitWeaponsData();
}

engine::Routine CharacterWeapon::InitWeaponsData() {
    for (CharacterWeaponData* data : order_) {
        // The effect setup and clips read below are filled in by Load, so it has to finish first.
        co_await data->Load();
        // Weapon sounds move with the world camera's view.
        if (!mainCamera) mainCamera = engine::Camera::main();
        engine::Transform* soundParent = mainCamera ? mainCamera->transform() : transform();
        auto* effect = data->gameObject()->AddComponent<WeaponEffect>();
        effect->Initialize(weaponNode, data->resource->weaponEffectSetup.get());
        effect->LoadDefaultAudio(soundParent, true);
        for (size_t i = 0; i < WeaponEffect::kSoundKeys.size(); ++i) {
            // The sound keys follow the clip list's order (Attack is "fire").
            effect->SetAudioClip(WeaponEffect::kSoundKeys[i], data->resource->audioClips[i]);
        }
        co_await engine::NextFrame{};
    }
}

void CharacterWeapon::Reset() {
    // For other players the pointer is left alone; without a first-person camera, recoil goes to
    // ownRecoil_.
    if (isLocalPlayer) fpsCamera = FirstPersonView::instance();
    playerDown_ = false;
    currentSlot = eWeaponSlot::MainWeapon;
    // The routine waits a frame before it touches anything, so the rest of this method runs first
    // and the reload alert is judged on refilled ammunition.
    StartRoutine(SetWeaponData(equippedWeaponCodes[0]));
    SetZoom(false, false);  // a scope left open at the stage's end shows the weapon again
    zoom = false;
    fov.SetCurrent(60.0f);
    firstPersonFov.SetCurrent(50.0f);
    onChanging = false;
    // The skill slot is not listed; with the starting codes it shares AC_001 with the sub slot and
    // is refilled along with it.
    for (eWeaponSlot slot : {eWeaponSlot::MainWeapon, eWeaponSlot::SubWeapon})
        if (CharacterWeaponData* w = GetWeaponDataBySlot(slot)) w->Reset();
}

void CharacterWeapon::SetPointOfView(ePointOfView view) {
    pov = view;
    // A weapon without a first-person controller keeps the one in use.
    if (pov == ePointOfView::First && animator && currentWeapon && currentWeapon->resource &&
        currentWeapon->resource->controller1st)
        animator->SetController(currentWeapon->resource->controller1st);
}

// The code is taken by value because the routine goes on after the caller's string may be gone.
// Set currentSlot before starting it: the slot, not the code, decides below where damage and
// mobility come from.
engine::Routine CharacterWeapon::SetWeaponData(std::string code) {
    co_await engine::NextFrame{};
    auto it = weapons.find(code);
    currentWeapon = it == weapons.end() ? nullptr : it->second;
    // The view stays the same; the call is repeated to take the new weapon's controller.
    SetPointOfView(pov);
    if (currentWeapon && currentWeapon->resource)
        co_await ChangeWeaponSkinnedMesh(meshWeapons, currentWeapon->resource->weaponMesh.Get());
    // Sent after the mesh swap, so receivers find the new materials.
    gameObject()->SendMessage("OnMaterialChanged");
    // Cleared a frame before onChanging, which stays up until damage and mobility are set.
    switchInRunning_ = false;
    co_await engine::NextFrame{};

    const UserInfo& user = UserInfo::instance();
    float mobility = 1.0f;
    if (currentSlot == eWeaponSlot::SubWeapon) {
        nowWeaponDamage = float(user.fistDamage());
        mobility = user.fistMobility();
        subWeaponFireRange = user.fistRange();
        if (animator) animator->SetTrigger("Reset");
    } else if (currentSlot == eWeaponSlot::SkillWeapon) {
        // The skill slot sets only mobility; nowWeaponDamage keeps the value of the slot before
        // it.
        mobility = user.rocketMobility();
    } else if (currentWeapon && currentWeapon->weaponData) {
        nowWeaponDamage = float(currentWeapon->weaponData->damage());
        mobility = currentWeapon->weaponData->mobility();
    }
    // Mobility is still 1 here if the main slot has no weapon or no table row.
    BalanceManager::instance().ChangeWeaponMobility(mobility);
    updateFireRecoilAndAccuracy();  // every switch-in kicks the view once
    RefreshReloadAlert();
    onChanging = false;
}

engine::Routine CharacterWeapon::ChangeWeaponSkinnedMesh(std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& target,
                                                         engine::GameObject* costume) {
    // Without a loaded model the old meshes stay, and the routine ends without waiting a frame.
    if (!costume || target.empty()) co_return;
    // Used up before the routine waits; the engine runs on one thread.
    static std::vector<engine::SkinnedMeshRenderer*> renderers;
    renderers.clear();
    costume->GetComponentsInChildren(renderers, true);
    if (renderers.empty()) co_return;
    for (size_t i = 0; i < target.size(); ++i) {
        // The target's index picks its detail level: target 1 takes the renderer with "LOD1" in
        // its name. If several match, the last one wins; if none does, the target keeps its mesh.
        const std::string lod = fmt::format("LOD{}", i);
        for (engine::SkinnedMeshRenderer* src : renderers)
            if (src->gameObject()->name.find(lod) != std::string::npos) ChangeSkinnedMesh(target[i].Get(), src);
    }
    co_await engine::NextFrame{};
}

void CharacterWeapon::ChangeSkinnedMesh(engine::SkinnedMeshRenderer* target, engine::SkinnedMeshRenderer* src) {
    if (!target || !src) return;
    // The model lends mesh and materials only; its parts ride on the view's own bones by name.
    target->sharedMaterials = src->sharedMaterials;
    target->SetModel(src->sharedMesh, transform());
}

const engine::MessageTable* CharacterWeapon::Messages() const {
    // Built on the first call and shared by all instances. The strings are the names that messages
    // arrive under, so renaming a method must not change them.
    static const auto table = engine::MessageTable::Of<CharacterWeapon>({
        {"Reset", &CharacterWeapon::Reset},
        {"CancelInputs", &CharacterWeapon::CancelInputs},
        {"OnDie", &CharacterWeapon::OnDie},
        {"WeaponFire", &CharacterWeapon::WeaponFire},
        {"Reload", &CharacterWeapon::Reload},
        {"weaponChange", &CharacterWeapon::weaponChange},
        {"weaponReturn", &CharacterWeapon::weaponReturn},
        {"WeaponBulletOut", &CharacterWeapon::WeaponBulletOut},
        {"PlaySound", &CharacterWeapon::PlaySound},
        {"SkillStim", &CharacterWeapon::SkillStim},
    });
    return &table;
}

}  // namespace game
