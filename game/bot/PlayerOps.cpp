#include "game/bot/PlayerOps.h"

#include <algorithm>

namespace game {

void PlayerOps::SetButton(std::string_view name) {
    button.fill('\0');
    std::copy_n(name.begin(), std::min(name.size(), button.size() - 1), button.begin());
}

}  // namespace game
