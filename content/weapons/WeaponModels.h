#pragma once
#include <memory>
#include <vector>

#include "content/weapons/WeaponFamilies.h"

namespace engine {
class Material;
struct Model;
}  // namespace engine

namespace content::weapons {

// The bones of the weapon view's rig that models ride on and clips move.
inline constexpr const char* kRig = "Rig";
inline constexpr const char* kWeaponBone = "Rig/Weapon";
inline constexpr const char* kHandL = "Rig/HandL";
inline constexpr const char* kHandR = "Rig/HandR";
inline const glm::vec3 kRigRest{0.14f, -0.17f, 0.28f};
inline const glm::vec3 kHandRRest{0.0f, -0.07f, 0.0f};

// A weapon's parts on the rig (materials: 0 body, 1 trim, 2 dark steel); every family has its
// own silhouette.
std::shared_ptr<engine::Model> WeaponModel(const WeaponFolder& w);
std::vector<std::shared_ptr<engine::Material>> WeaponMaterials(const WeaponFolder& w);
// The arms: sleeves and hands on the two hand bones (materials: 0 sleeve, 1 skin).
std::shared_ptr<engine::Model> ArmsModel();
std::vector<std::shared_ptr<engine::Material>> ArmsMaterials();

}  // namespace content::weapons
