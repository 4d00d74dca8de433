#pragma once
#include <span>
#include <string>

#include <glm/glm.hpp>

namespace content::weapons {

enum class Shape { Rifle, Smg, Shotgun, Sniper, Fists, Launcher };

// The feel of one family's shot, synthesised: a noise crack, a low thump and a ringing tone.
struct ShotSound {
    float seconds;
    float crackDecay;
    float thumpHz;
    float ringHz;
    float ringShare;
    unsigned seed;
};

// One weapon folder: the row class and folder name it is found by, its look, its clip timings
// and its shot.
struct WeaponFolder {
    const char* type;        // the rows' class
    const char* folderName;  // the rows' forder_name (and model)
    Shape shape;
    glm::vec4 body;      // main colour
    glm::vec4 trim;      // accent colour
    glm::vec3 muzzle;    // muzzle in the weapon bone's space
    glm::vec3 handL;     // support hand at rest, in the rig's space
    float fireLength;    // seconds of the fire clip
    float kickBack;      // how far the weapon jumps back per shot
    float reloadLength;  // seconds of the short reload
    float reloadLongLength;
    bool longReload;  // reloads take the long clip (shell by shell)
    bool ejects;      // a shell leaves at each shot
    ShotSound shot;
};

std::span<const WeaponFolder> Folders();
// "Assetbundle/Player/1Weapon/{type}_{folderName}".
std::string FolderPath(const WeaponFolder& w);

}  // namespace content::weapons
