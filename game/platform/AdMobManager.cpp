#include "game/platform/AdMobManager.h"

namespace game {

AdMobManager& AdMobManager::instance() {
    static AdMobManager manager;
    return manager;
}

}  // namespace game
