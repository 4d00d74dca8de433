/*
 * Ties a weapon code to its table rows, sets its ammunition from them and loads its models,
 * controllers and sounds. Initialize or Change picks the rows and makes sure there is a Resource;
 * Load then fills that Resource over several frames. Reset only restores the ammunition and fire
 * interval, so it can be repeated without loading again.
 */
#include "game/weapons/CharacterWeaponData.h"

#include <fmt/format.h>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "game/data/DataTable.h"
#include "game/weapons/WeaponEffectSetup.h"

namespace game {

std::string CharacterWeaponData::Folder(const DataTableWeapon::Row& row) {
    return fmt::format("Assetbundle/Player/1Weapon/{0}_{1}", row.type(), row.forder_name());
}

void CharacterWeaponData::FindRows(std::string_view code) {
    const DataTableWeapon* table = DataTable::GetTable<DataTableWeapon>();
    weaponData = table->GetRow<DataTableWeapon::Row>("code", code);
    if (!weaponData) weaponData = table->GetRow<DataTableWeapon::Row>(0);  // an unknown code takes the first row
    // The scope row is matched by the weapon's name, not its code; it is null when no row has that
    // name.
    weaponZoomInData =
        weaponData
            ? DataTable::GetTable<DataTableWeaponScope>()->GetRow<DataTableWeaponScope::Row>("name", weaponData->name())
            : nullptr;
}

void CharacterWeaponData::Initialize(std::string_view code) {
    FindRows(code);
    resource = std::make_unique<Resource>();
    Reset();
}

void CharacterWeaponData::Change(std::string_view code) {
    FindRows(code);
    // Content loaded earlier is kept; Change itself loads nothing.
    if (!resource) resource = std::make_unique<Resource>();
    Reset();
}

void CharacterWeaponData::Reset() {
    // Without a row the old values stay.
    if (!weaponData) return;
    weaponCode = weaponData->code();
    bullet = weaponData->bullet();
    auxiliary = weaponData->magazine();
    fire_interval = weaponData->fire_interval();
}

engine::Routine CharacterWeaponData::Load() {
    co_await engine::NextFrame{};
    // Leaves every part of the content empty, which users of the resource must expect.
    if (!weaponData || !resource) co_return;
    const std::string folder = Folder(*weaponData);
    co_await engine::NextFrame{};
    if (auto model = engine::Resources::Load<engine::Prefab>(fmt::format("{0}/{1}", folder, weaponData->model()))) {
        engine::GameObject* mesh = model->Instantiate(transform());
        // The copy is never shown itself: CharacterWeapon reads meshes and materials from it, and
        // its search includes inactive children.
        mesh->SetActive(false);
        resource->weaponMesh = mesh;
    }
    co_await engine::NextFrame{};
    const std::string path1st = folder + "/OverrideWeapon_1st";
    const std::string path3rd = folder + "/OverrideWeapon_3rd";
    const std::string pathSetup = folder + "/WeaponEffectSetup";
    co_await engine::NextFrame{};
    resource->controller1st = engine::Resources::Load<engine::RuntimeAnimatorController>(path1st);
    resource->controller3rd = engine::Resources::Load<engine::RuntimeAnimatorController>(path3rd);
    resource->weaponEffectSetup = engine::Resources::LoadData<WeaponEffectSetup>(pathSetup);
    // Index 2, for example, loads "Sound/ClipOut" in the weapon's folder into audioClips[2], the
    // place of eAudioList::ClipOut.
    for (size_t i = 0; i < kAudioNames.size(); ++i)
        resource->audioClips[i] =
            engine::Resources::Load<engine::AudioClip>(fmt::format("{0}/Sound/{1}", folder, kAudioNames[i]));
    co_await engine::NextFrame{};
}

const engine::MessageTable* CharacterWeaponData::Messages() const {
    static const auto table = engine::MessageTable::Of<CharacterWeaponData>({
        {"Reset", &CharacterWeaponData::Reset},
    });
    return &table;
}

}  // namespace game
