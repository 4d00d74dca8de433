/*
 * Gives the common box a single callback, which the OK button and the back key both reach through
 * OnClickOK.
 */
#pragma once
#include <string_view>
#include "game/popups/UIMessageBox.h"

namespace game {

// A message with one OK button.
class UIMessageBoxSimple : public UIMessageBox {
public:
    OnClick onClickOK;

    void SetMessageBox(std::string_view title, std::string_view message, OnClick onClickOK = {});
    void OnClickOK();
    void Dismiss() override { OnClickOK(); }
    const engine::MessageTable* Messages() const override;
};

}  // namespace game
