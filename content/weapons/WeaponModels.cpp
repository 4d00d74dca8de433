/*
 * Builds the first-person weapon and arm models in code out of boxes and cylinders. A switch on
 * the folder's shape picks one builder, which adds its pieces through a small chaining helper,
 * giving each a bone, a placement and a material index. Those indices are tied to the material
 * lists by position alone: 0, 1 and 2 in a weapon model mean the order in which WeaponMaterials
 * returns its entries, and the arms pair up with ArmsMaterials in the same way. Reordering a list
 * therefore means changing the indices in the builders too.
 */
#include "content/weapons/WeaponModels.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"

namespace content::weapons {

namespace {

using engine::Mesh;

glm::mat4 At(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }
// A cylinder or cone (made along Y) laid along the weapon's +Z.
glm::mat4 AlongZ(glm::vec3 p) { return glm::rotate(At(p), glm::radians(90.0f), glm::vec3(1, 0, 0)); }
// Turns the part about its own origin first and then moves it, so `p` holds whatever the angle.
// Positive degrees turn +Y towards +Z: the lower end of a part swings towards -Z and its rear end
// rises.
glm::mat4 Tilted(glm::vec3 p, float degrees) { return glm::rotate(At(p), glm::radians(degrees), glm::vec3(1, 0, 0)); }

// Holds only a reference, so the model must outlive it. A piece goes on the weapon bone unless Box
// is told otherwise; without a material, Box takes the body colour and Tube the steel.
class Parts {
public:
    explicit Parts(engine::Model& m) : m_(m) {}
    Parts& Box(glm::vec3 size, const glm::mat4& at, int material = 0, const char* bone = kWeaponBone) {
        m_.Add(Mesh::Box(size), bone, at, material);
        return *this;
    }
    Parts& Tube(float radius, float length, glm::vec3 centre, int material = 2) {
        m_.Add(Mesh::Cylinder(radius, length, 16), kWeaponBone, AlongZ(centre), material);
        return *this;
    }

private:
    engine::Model& m_;
};

// The barrel's centre lies half its 0.16 length behind muzzle.z, so a cylinder centred on its
// origin ends right at the folder's muzzle. The other parts sit at fixed places.
void Rifle(Parts& p, const WeaponFolder& w) {
    p.Box({0.055f, 0.085f, 0.34f}, At({0, 0, 0.04f}))                        // receiver
        .Box({0.065f, 0.07f, 0.2f}, At({0, -0.005f, 0.28f}), 1)              // handguard
        .Tube(0.011f, 0.16f, {0, 0.01f, w.muzzle.z - 0.08f})                 // barrel
        .Box({0.035f, 0.14f, 0.055f}, Tilted({0, -0.11f, 0.1f}, 12.0f), 2)   // curved magazine
        .Box({0.04f, 0.1f, 0.045f}, Tilted({0, -0.09f, -0.06f}, -15.0f), 2)  // grip
        .Box({0.045f, 0.075f, 0.22f}, At({0, -0.02f, -0.24f}), 1)            // stock
        .Box({0.02f, 0.035f, 0.1f}, At({0, 0.06f, 0.06f}), 2);               // sight rail
}

void Smg(Parts& p, const WeaponFolder& w) {
    p.Box({0.05f, 0.08f, 0.22f}, At({0, 0, 0.05f}))
        .Tube(0.012f, 0.08f, {0, 0.01f, w.muzzle.z - 0.04f})
        .Box({0.032f, 0.22f, 0.04f}, At({0, -0.14f, 0.1f}), 2)  // long straight magazine
        .Box({0.038f, 0.1f, 0.042f}, Tilted({0, -0.09f, -0.03f}, -12.0f), 1)
        .Box({0.012f, 0.012f, 0.16f}, At({0.022f, -0.01f, -0.13f}), 2)  // folded wire stock
        .Box({0.012f, 0.012f, 0.16f}, At({-0.022f, -0.01f, -0.13f}), 2);
}

// Both tubes share the centre muzzle.z - 0.25: the 0.5 barrel reaches the muzzle, the 0.4 magazine
// tube stops 0.05 short of it.
void Shotgun(Parts& p, const WeaponFolder& w) {
    p.Box({0.055f, 0.075f, 0.26f}, At({0, 0, 0.0f}))
        .Tube(0.018f, 0.5f, {0, 0.015f, w.muzzle.z - 0.25f})                // barrel
        .Tube(0.016f, 0.4f, {0, -0.025f, w.muzzle.z - 0.25f})               // magazine tube
        .Box({0.06f, 0.06f, 0.15f}, At({0, -0.025f, 0.3f}), 1)              // pump
        .Box({0.045f, 0.1f, 0.26f}, Tilted({0, -0.04f, -0.25f}, 8.0f), 1);  // wooden stock
}

void Sniper(Parts& p, const WeaponFolder& w) {
    p.Box({0.05f, 0.08f, 0.42f}, At({0, 0, 0.05f}))
        .Tube(0.01f, 0.5f, {0, 0.015f, w.muzzle.z - 0.25f})  // long barrel
        .Tube(0.026f, 0.3f, {0, 0.085f, 0.08f}, 2)           // scope
        .Box({0.03f, 0.04f, 0.03f}, At({0, 0.05f, 0.0f}), 2)
        .Box({0.03f, 0.04f, 0.03f}, At({0, 0.05f, 0.16f}), 2)
        .Box({0.035f, 0.09f, 0.06f}, At({0, -0.09f, 0.08f}), 2)           // box magazine
        .Box({0.05f, 0.11f, 0.3f}, Tilted({0, -0.03f, -0.3f}, 5.0f), 1);  // long stock
}

// Needs no folder data: the pieces hang on the hand bones instead of the weapon bone, so they
// follow the hands' clips.
void Fists(Parts& p) {
    // Wrapped knuckles on both hands.
    for (const char* hand : {kHandL, kHandR})
        p.Box({0.09f, 0.075f, 0.07f}, At({0, 0.0f, 0.07f}), 0, hand)
            .Box({0.095f, 0.03f, 0.075f}, At({0, 0.03f, 0.07f}), 1, hand);
}

void Launcher(Parts& p, const WeaponFolder& w) {
    p.Tube(0.06f, 0.95f, {0, 0.06f, 0.12f}, 0)                              // the tube on the shoulder
        .Box({0.15f, 0.15f, 0.06f}, At({0, 0.06f, w.muzzle.z - 0.02f}), 1)  // muzzle ring
        .Box({0.14f, 0.14f, 0.05f}, At({0, 0.06f, -0.36f}), 1)              // exhaust ring
        .Box({0.04f, 0.1f, 0.05f}, Tilted({0, -0.04f, 0.0f}, -10.0f), 2)    // grip
        .Box({0.06f, 0.08f, 0.1f}, At({-0.08f, 0.1f, 0.15f}), 2);           // sight box
}

}  // namespace

std::shared_ptr<engine::Model> WeaponModel(const WeaponFolder& w) {
    auto model = std::make_shared<engine::Model>();
    model->name = w.folderName;
    Parts p(*model);
    // There is no default case: a new Shape needs its own line here, or its model comes out
    // without parts.
    switch (w.shape) {
        case Shape::Rifle: Rifle(p, w); break;
        case Shape::Smg: Smg(p, w); break;
        case Shape::Shotgun: Shotgun(p, w); break;
        case Shape::Sniper: Sniper(p, w); break;
        case Shape::Fists: Fists(p); break;
        case Shape::Launcher: Launcher(p, w); break;
    }
    return model;
}

std::vector<std::shared_ptr<engine::Material>> WeaponMaterials(const WeaponFolder& w) {
    return {std::make_shared<engine::Material>(std::string(w.folderName) + "_Body", w.body),
            std::make_shared<engine::Material>(std::string(w.folderName) + "_Trim", w.trim),
            std::make_shared<engine::Material>("WeaponSteel", glm::vec4(0.07f, 0.07f, 0.08f, 1.0f))};
}

std::shared_ptr<engine::Model> ArmsModel() {
    auto model = std::make_shared<engine::Model>();
    model->name = "Arms";
    for (const char* hand : {kHandL, kHandR}) {
        model->Add(Mesh::Box({0.08f, 0.08f, 0.4f}), hand, Tilted({0, -0.03f, -0.23f}, 12.0f), 0);  // sleeve
        model->Add(Mesh::Box({0.07f, 0.05f, 0.1f}), hand, At({0, 0, 0.02f}), 1);                   // hand
    }
    return model;
}

std::vector<std::shared_ptr<engine::Material>> ArmsMaterials() {
    return {std::make_shared<engine::Material>("Sleeve", glm::vec4(0.2f, 0.24f, 0.2f, 1.0f)),
            std::make_shared<engine::Material>("Skin", glm::vec4(0.86f, 0.66f, 0.52f, 1.0f))};
}

}  // namespace content::weapons
