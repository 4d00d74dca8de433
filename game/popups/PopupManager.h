#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// A message box as the stage flow uses it: its texts and the callbacks its buttons fire.
// The widgets, templates and back-key handling come with the popup module.
class UIMessageBox : public engine::Behaviour {
public:
    using OnClick = std::function<void()>;
    enum class eGetType { Gold = 0, VornStone = 1, LuckyBox = 2 };

    std::string title;
    std::string message;
    OnClick onClickOK;
    OnClick onClickCancel;
    eGetType getType = eGetType::Gold;
    int count = 0;

    UIMessageBox() { wantsUpdate_ = false; }

    void OnClickOK();
    void OnClickCancel();
};

// The scene's popup stack, as far as the stage flow needs it: the loading indicator and the
// message boxes are objects under the manager that stay until popped.
class PopupManager : public engine::Behaviour {
public:
    static PopupManager* instance() { return instance_; }

    std::vector<engine::GameObject*> popupStack;
    bool onLoading = false;
    std::function<void()> onBack;
    std::function<void()> onBackEmpty;

    PopupManager() { wantsUpdate_ = false; }

    void Push(engine::GameObject* popup);
    void Pop(engine::GameObject* popup, bool destroy = true);
    engine::GameObject* ShowLoadingIndicator();
    UIMessageBox* ShowMessageBoxSimple(std::string_view title, std::string_view message,
                                       UIMessageBox::OnClick onClickOK = {});
    UIMessageBox* ShowMessageBoxConfirm(std::string_view title, std::string_view message,
                                        UIMessageBox::OnClick onClickOK = {}, UIMessageBox::OnClick onClickCancel = {});
    UIMessageBox* ShowMessageBoxGet(std::string_view title, std::string_view message, UIMessageBox::eGetType type,
                                    int count, UIMessageBox::OnClick onClickOK = {});
    // The first open popup whose object has this name.
    engine::GameObject* GetPopup(std::string_view name) const;

    void Awake() override { instance_ = this; }
    void OnDestroy() override;

private:
    UIMessageBox* ShowBox(const char* name, std::string_view title, std::string_view message);
    static inline PopupManager* instance_ = nullptr;
};

}  // namespace game
