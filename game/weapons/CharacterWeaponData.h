/*
 * Declares the state of one weapon: rows that belong to the data tables, counters that change in
 * play, and content that is loaded separately. The rows and the empty Resource come first, from
 * Initialize, and Load fills the content afterwards.
 */
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/data/DataTableWeapon.h"
#include "game/data/DataTableWeaponScope.h"

namespace engine {
class AudioClip;
class GameObject;
class RuntimeAnimatorController;
}  // namespace engine

namespace game {

struct WeaponEffectSetup;

// One weapon of the player: its table rows, its ammunition and the content loaded for it.
class CharacterWeaponData : public engine::Behaviour {
public:
    // The values index audioClips and kAudioNames, so all three must keep one order and length;
    // CharacterWeapon also pairs its sound keys with the clips by index.
    enum class eAudioList {
        Attack = 0,
        ClipIn = 1,
        ClipOut = 2,
        BoltIn = 3,
        BoltOut = 4,
        BulletIn = 5,
        Deploy = 6,
        _MAX = 7
    };
    static constexpr std::array<const char*, 7> kAudioNames = {"Attack",  "ClipIn",   "ClipOut", "BoltIn",
                                                               "BoltOut", "BulletIn", "Deploy"};

    // Any member may stay empty when its file is not found or Load has not finished.
    struct Resource {
        engine::Ref<engine::GameObject> weaponMesh;
        std::shared_ptr<const engine::RuntimeAnimatorController> controller1st;
        std::shared_ptr<const engine::RuntimeAnimatorController> controller3rd;
        std::array<std::shared_ptr<const engine::AudioClip>, 7> audioClips;
        std::shared_ptr<const WeaponEffectSetup> weaponEffectSetup;
    };

    std::string weaponCode;
    int bullet = 0;
    int auxiliary = 0;  // negative: unlimited
    float fire_interval = 0.0f;
    // Points into the table and is not owned; null only if even the first row is missing.
    const DataTableWeapon::Row* weaponData = nullptr;
    // Null for a weapon without a scope row.
    const DataTableWeaponScope::Row* weaponZoomInData = nullptr;
    std::unique_ptr<Resource> resource;

    CharacterWeaponData() { wantsUpdate_ = false; }

    // The folder of a weapon row's content: "Assetbundle/Player/1Weapon/{type}_{forder_name}".
    static std::string Folder(const DataTableWeapon::Row& row);

    void Initialize(std::string_view code);
    // Switches to another code but keeps the content already loaded.
    void Change(std::string_view code);
    void Reset();
    // Needs Initialize or Change first, otherwise it ends without loading.
    engine::Routine Load();

    bool CanReload() const;
    bool IsAvailable() const;
    void Reload();
    int AddAuxiliary(float percent);

    const engine::MessageTable* Messages() const override;

private:
    void FindRows(std::string_view code);
};

}  // namespace game
