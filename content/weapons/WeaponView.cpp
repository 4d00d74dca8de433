/*
 * Assembles the object tree of a first-person weapon view and wires its components together. The
 * rig comes first, because attachment points hang on it and both meshes find their bones by path
 * from the view. The weapon mesh is left without a model here; whoever equips a weapon supplies
 * it. The handler comes last, since it needs both renderers.
 */
#include "content/weapons/WeaponView.h"

#include "content/kit/Objects.h"
#include "content/weapons/WeaponClips.h"
#include "content/weapons/WeaponModels.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/weapons/CharacterWeapon.h"
#include "game/weapons/WeaponEventNode.h"

namespace content::weapons {

void BuildWeaponView(engine::GameObject& view) {
    // These child names make up the bone paths such as "Rig/Weapon" in WeaponModels.h, so a rename
    // must be made in both places.
    engine::GameObject* rig = kit::Child(view, "Rig", kRigRest);
    engine::GameObject* weapon = kit::Child(*rig, "Weapon");
    kit::Child(*rig, "HandL");
    kit::Child(*rig, "HandR", kHandRRest);
    auto* node = view.AddComponent<game::WeaponEventNode>();
    // Attachment points are children of the weapon bone, so they move with it when a clip does.
    node->muzzleNode = kit::Child(*weapon, "Muzzle", {0, 0.02f, 0.5f})->transform();
    node->ejectionPort = kit::Child(*weapon, "Ejection", {0.035f, 0.03f, 0.08f})->transform();
    node->magazine = kit::Child(*weapon, "Magazine", {0, -0.1f, 0.1f})->transform();
    node->bolt = kit::Child(*weapon, "Bolt", {0.03f, 0.03f, 0.0f})->transform();

    view.AddComponent<engine::Animator>()->SetController(WeaponViewController());
    auto* hands = kit::Child(view, "Arms")->AddComponent<engine::SkinnedMeshRenderer>();
    hands->SetModel(ArmsModel(), view.transform());
    hands->sharedMaterials = ArmsMaterials();
    auto* mesh = kit::Child(view, "WeaponLOD0")->AddComponent<engine::SkinnedMeshRenderer>();
    // Bone paths start at the view, the same root that the arms get through SetModel.
    mesh->rootBone = view.transform();

    auto* handler = view.AddComponent<game::CharacterWeapon>();
    handler->meshHand = hands;
    handler->meshWeapons = {mesh};
}

}  // namespace content::weapons
