#pragma once
#include <string_view>
#include "game/popups/UIMessageBox.h"

namespace game {

// A question with OK and Cancel; each button runs its own callback and closes the box.
class UIMessageBoxConfirm : public UIMessageBox {
public:
    OnClick onClickOK;
    OnClick onClickCancel;
    engine::UILabel* buttonOKName = nullptr;  // labels carrying a localisation key
    engine::UILabel* buttonCancelName = nullptr;

    void SetMessageBox(std::string_view title, std::string_view message, OnClick onClickOK = {},
                       OnClick onClickCancel = {});
    void SetLocalizeOKName(std::string_view key);
    void SetLocalizeCancelName(std::string_view key);
    void OnClickOK();
    void OnClickCancel();
    void Dismiss() override { OnClickCancel(); }
    // For a question whose answer loses something: the focus starts on Cancel.
    void FocusSafeAnswer() { FocusButton("ButtonCancel"); }
    const engine::MessageTable* Messages() const override;
};

}  // namespace game
