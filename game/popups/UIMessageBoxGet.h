#pragma once
#include <string>
#include <string_view>
#include "game/popups/UIMessageBoxSimple.h"

namespace engine {
class UISprite;
}

namespace game {

// A reward notice: the simple box plus the reward's picture and amount.
class UIMessageBoxGet : public UIMessageBoxSimple {
public:
    enum class eGetType { Gold = 0, VornStone = 1, LuckyBox = 2 };

    engine::UISprite* image = nullptr;
    engine::UILabel* value = nullptr;

    using UIMessageBoxSimple::SetMessageBox;
    void SetMessageBox(std::string_view title, std::string_view message, eGetType type, int count,
                       OnClick onClickOK = {});
    void Close() { OnClickOK(); }

    // The amount as the box shows it for a type; nothing for types without a display.
    static bool ValueText(eGetType type, int count, std::string& out);
    const engine::MessageTable* Messages() const override;
};

}  // namespace game
