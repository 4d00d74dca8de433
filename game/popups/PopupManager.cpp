#include "game/popups/PopupManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void UIMessageBox::OnClickOK() {
    if (onClickOK) onClickOK();
    if (PopupManager* pm = PopupManager::instance()) pm->Pop(gameObject());
}

void UIMessageBox::OnClickCancel() {
    if (onClickCancel) onClickCancel();
    if (PopupManager* pm = PopupManager::instance()) pm->Pop(gameObject());
}

void PopupManager::OnDestroy() {
    popupStack.clear();
    onBack = nullptr;
    onBackEmpty = nullptr;
    if (instance_ == this) instance_ = nullptr;
}

void PopupManager::Push(engine::GameObject* popup) {
    popup->transform()->SetParent(transform(), false);
    popup->transform()->localPosition = glm::vec3(0.0f);
    popup->transform()->localScale = glm::vec3(1.0f);
    popupStack.push_back(popup);
}

void PopupManager::Pop(engine::GameObject* popup, bool destroy) {
    if (!popup) return;
    std::erase(popupStack, popup);
    if (onLoading && popup->name == "Popup LoadingIndicator") onLoading = false;
    if (destroy) engine::Object::Destroy(popup);
}

engine::GameObject* PopupManager::ShowLoadingIndicator() {
    engine::GameObject* go = engine::GameObject::Create("Popup LoadingIndicator");
    Push(go);
    onLoading = true;
    return go;
}

UIMessageBox* PopupManager::ShowBox(const char* name, std::string_view title, std::string_view message) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* box = go->AddComponent<UIMessageBox>();
    box->title = title;
    box->message = message;
    Push(go);
    return box;
}

UIMessageBox* PopupManager::ShowMessageBoxSimple(std::string_view title, std::string_view message,
                                                 UIMessageBox::OnClick onClickOK) {
    UIMessageBox* box = ShowBox("Popup MessageBoxSimple", title, message);
    box->onClickOK = std::move(onClickOK);
    return box;
}

UIMessageBox* PopupManager::ShowMessageBoxConfirm(std::string_view title, std::string_view message,
                                                  UIMessageBox::OnClick onClickOK,
                                                  UIMessageBox::OnClick onClickCancel) {
    UIMessageBox* box = ShowBox("Popup MessageBoxConfirm", title, message);
    box->onClickOK = std::move(onClickOK);
    box->onClickCancel = std::move(onClickCancel);
    return box;
}

UIMessageBox* PopupManager::ShowMessageBoxGet(std::string_view title, std::string_view message,
                                              UIMessageBox::eGetType type, int count, UIMessageBox::OnClick onClickOK) {
    UIMessageBox* box = ShowBox("Popup MessageBoxIMG", title, message);
    box->getType = type;
    box->count = count;
    box->onClickOK = std::move(onClickOK);
    return box;
}

engine::GameObject* PopupManager::GetPopup(std::string_view name) const {
    for (engine::GameObject* p : popupStack)
        if (p->name == name) return p;
    return nullptr;
}

}  // namespace game
