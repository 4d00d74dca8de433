/*
 * Turns the weapon table into resources that the game can load by path. RegisterWeaponFolders puts
 * in the shared effects, rockets and common sounds, then runs RegisterFolder on the entries of
 * Folders(). Models, override controllers and clips go in as factories that hold their own copy of
 * the entry, while the effect set-up is worked out at once and stored as data. The shape of a
 * weapon decides which effects and which extra handling sounds it gets.
 */
#include "content/weapons/WeaponFolders.h"

#include <string>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/weapons/WeaponClips.h"
#include "content/weapons/RocketTemplates.h"
#include "content/weapons/WeaponEffectTemplates.h"
#include "content/weapons/WeaponModels.h"
#include "content/weapons/WeaponSounds.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/weapons/WeaponEffectSetup.h"

namespace content::weapons {

namespace {

// Shotgun and sniper share the heavy flash and differ in the shell they throw. Rifle and SMG have
// no case of their own and take the default with the lighter flash, as would a newly added shape.
game::WeaponEffectSetup SetupOf(const WeaponFolder& w) {
    switch (w.shape) {
        case Shape::Fists: return {};
        case Shape::Launcher: return {kMuzzleFlashHeavy, kMuzzleLight, "", ""};
        case Shape::Shotgun: return {kMuzzleFlashHeavy, kMuzzleLight, kTracer, kShellShotgun};
        case Shape::Sniper: return {kMuzzleFlashHeavy, kMuzzleLight, kTracer, kShell};
        default: return {kMuzzleFlash, kMuzzleLight, kTracer, kShell};
    }
}

void Sound(const std::string& path, std::function<std::shared_ptr<engine::AudioClip>()> make) {
    engine::Resources::Register<engine::AudioClip>(path, std::move(make));
}

void RegisterFolder(const WeaponFolder& w) {
    const std::string d = FolderPath(w);
    // The model lends its parts to the view's "LOD0" mesh; they ride on the view's rig by bone name.
    kit::TemplateOnLoad(d + "/" + w.folderName, [w]() -> engine::Prefab::Builder {
        // Model and materials are made in this outer call and the returned builder holds them by
        // shared pointer, so objects built by it share one mesh and one set of materials.
        auto model = WeaponModel(w);
        auto materials = WeaponMaterials(w);
        return [model, materials, name = std::string(w.folderName)](engine::GameObject& root) {
            // A folder named "Kestrel" gets a child "Kestrel_LOD0".
            auto* mesh = kit::Child(root, name + "_LOD0")->AddComponent<engine::SkinnedMeshRenderer>();
            mesh->sharedMesh = model;
            mesh->sharedMaterials = materials;
        };
    });
    for (const char* view : {"/OverrideWeapon_1st", "/OverrideWeapon_3rd"})
        engine::Resources::Register<engine::RuntimeAnimatorController>(d + view, [w] { return WeaponOverride(w); });
    engine::Resources::RegisterData<game::WeaponEffectSetup>(d + "/WeaponEffectSetup", SetupOf(w));
    const std::string sound = d + "/Sound/";
    Sound(sound + "Attack", [w] { return ShotClip(w); });
    // Families with a handling of their own: pump, bolt and the launcher's heavy tube.
    if (w.shape == Shape::Shotgun) {
        // The arguments after the name are seconds, pitch, contacts and noise seed. BoltIn has two
        // contacts in 0.22 s, so they sound 0.11 s apart.
        Sound(sound + "BoltOut", [] { return HandlingClip("PumpBack", 0.2f, 300.0f, 1, 7u); });
        Sound(sound + "BoltIn", [] { return HandlingClip("PumpForward", 0.22f, 380.0f, 2, 8u); });
    } else if (w.shape == Shape::Sniper) {
        Sound(sound + "BoltOut", [] { return HandlingClip("BoltBack", 0.18f, 1600.0f, 2, 9u); });
        Sound(sound + "BoltIn", [] { return HandlingClip("BoltHome", 0.2f, 1800.0f, 2, 10u); });
    } else if (w.shape == Shape::Launcher) {
        // Three contacts in 0.45 s, one at the start of each 0.15 s.
        Sound(sound + "Deploy", [] { return HandlingClip("TubeUp", 0.45f, 220.0f, 3, 12u); });
    }
}

}  // namespace

void RegisterWeaponFolders() {
    RegisterWeaponEffectTemplates();
    RegisterRocketTemplates();
    RegisterCommonWeaponSounds();
    for (const WeaponFolder& w : Folders()) RegisterFolder(w);
}

}  // namespace content::weapons
