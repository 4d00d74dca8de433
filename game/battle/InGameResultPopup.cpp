#include "game/battle/InGameResultPopup.h"

namespace game {

void InGameResultPopup::Setup(int t) {
    type = static_cast<Type>(t);
    isSetup = true;
    ++shownCount;
}

const engine::MessageTable* InGameResultPopup::Messages() const {
    static const auto table = engine::MessageTable::Of<InGameResultPopup>({
        {"Setup", &InGameResultPopup::Setup},
    });
    return &table;
}

}  // namespace game
