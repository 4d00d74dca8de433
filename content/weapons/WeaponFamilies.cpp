/*
 * Holds the fixed table of weapon folders that clips and other content are generated from. A row
 * gives look, attachment points, timings and shot sound, and FolderPath derives its asset path
 * from class and folder name.
 */
#include "content/weapons/WeaponFamilies.h"

#include <array>

namespace content::weapons {

namespace {

constexpr glm::vec4 kGunmetal{0.16f, 0.17f, 0.19f, 1.0f};

// Rows are filled by position, so they must follow the field order of WeaponFolder. In the first,
// 0.08, 0.03, 2.0 and 2.6 are fire length, kick, short and long reload, then longReload and
// ejects. The first row also supplies the shared controller's default clips.
const std::array<WeaponFolder, 8> kFolders = {{
    {"AR", "Kestrel", Shape::Rifle, kGunmetal, {0.42f, 0.46f, 0.34f, 1.0f}, {0, 0.02f, 0.52f}, {-0.02f, -0.05f, 0.22f},
     0.08f, 0.03f, 2.0f, 2.6f, false, true, {0.32f, 22.0f, 90.0f, 1700.0f, 0.15f, 11u}},
    {"AR", "Harrow", Shape::Rifle, {0.24f, 0.2f, 0.16f, 1.0f}, {0.62f, 0.5f, 0.3f, 1.0f}, {0, 0.02f, 0.52f},
     {-0.02f, -0.05f, 0.22f}, 0.09f, 0.035f, 2.1f, 2.7f, false, true, {0.36f, 18.0f, 75.0f, 1300.0f, 0.2f, 12u}},
    {"SMG", "Wasp", Shape::Smg, kGunmetal, {0.8f, 0.62f, 0.1f, 1.0f}, {0, 0.015f, 0.3f}, {-0.01f, -0.1f, 0.1f},
     0.05f, 0.02f, 1.7f, 2.2f, false, true, {0.18f, 40.0f, 140.0f, 2600.0f, 0.12f, 21u}},
    {"SMG", "Hornet", Shape::Smg, {0.1f, 0.1f, 0.12f, 1.0f}, {0.75f, 0.2f, 0.12f, 1.0f}, {0, 0.015f, 0.3f},
     {-0.01f, -0.1f, 0.1f}, 0.05f, 0.02f, 1.7f, 2.2f, false, true, {0.2f, 36.0f, 120.0f, 2300.0f, 0.14f, 22u}},
    {"SG", "Breaker", Shape::Shotgun, {0.12f, 0.12f, 0.13f, 1.0f}, {0.45f, 0.27f, 0.14f, 1.0f}, {0, 0.02f, 0.6f},
     {-0.02f, -0.06f, 0.3f}, 0.75f, 0.07f, 0.6f, 2.8f, true, true, {0.6f, 9.0f, 55.0f, 420.0f, 0.3f, 31u}},
    {"SR", "Longview", Shape::Sniper, {0.22f, 0.25f, 0.2f, 1.0f}, {0.08f, 0.08f, 0.08f, 1.0f}, {0, 0.02f, 0.8f},
     {-0.02f, -0.05f, 0.28f}, 0.9f, 0.09f, 2.6f, 3.2f, false, true, {0.9f, 7.0f, 48.0f, 900.0f, 0.25f, 41u}},
    {"Near", "Fist", Shape::Fists, {0.55f, 0.4f, 0.3f, 1.0f}, {0.2f, 0.2f, 0.22f, 1.0f}, {0, 0, 0.12f},
     {-0.22f, -0.02f, 0.05f}, 0.5f, -0.18f, 0.5f, 0.5f, false, false, {0.16f, 30.0f, 70.0f, 200.0f, 0.0f, 51u}},
    {"Rocket", "RocketLauncher", Shape::Launcher, {0.27f, 0.32f, 0.22f, 1.0f}, {0.75f, 0.55f, 0.12f, 1.0f},
     {0, 0.06f, 0.6f}, {-0.05f, -0.1f, 0.3f}, 1.2f, 0.12f, 1.0f, 1.0f, false, false,
     {1.1f, 4.0f, 38.0f, 160.0f, 0.35f, 61u}},
}};

}  // namespace

// The span views a static table, so references into it stay valid.
std::span<const WeaponFolder> Folders() { return kFolders; }

std::string FolderPath(const WeaponFolder& w) {
    // Two rows can share a class, so the folder name tells them apart: AR_Kestrel and AR_Harrow.
    return std::string("Assetbundle/Player/1Weapon/") + w.type + "_" + w.folderName;
}

}  // namespace content::weapons
