#pragma once
#include <string>

namespace game {

// Which effect templates a weapon uses, by resource path; an empty path means none. Each
// weapon folder carries one as a data resource.
struct WeaponEffectSetup {
    std::string pathMuzzleFire;
    std::string pathMuzzleFireLight;
    std::string pathMuzzleFireTrace;
    std::string pathEjectionBullet;
};

}  // namespace game
