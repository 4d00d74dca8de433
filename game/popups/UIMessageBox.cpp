/*
 * Plays the box's sound and gives its OK button the focus when enabled, then passes each answer
 * through one gate that runs the callback before the popup manager takes the box off.
 */
#include "game/popups/UIMessageBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UINavigation.h"
#include "game/popups/PopupManager.h"

namespace game {

void UIMessageBox::OnEnable() {
    if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) source->Play();
    FocusButton("ButtonOK");
}

void UIMessageBox::FocusButton(std::string_view name) {
    engine::Transform* t = transform()->Find(name);
    // With no child of that name, or no button under it, no preference is set.
    if (auto* button = t ? t->gameObject()->GetComponentInChildren<engine::UIButton>(true) : nullptr)
        engine::UINavigation::Prefer(button->gameObject());
}

void UIMessageBox::SetTexts(std::string_view titleText, std::string_view messageText) {
    if (title) title->SetText(titleText);
    if (message) message->SetText(messageText);
}

void UIMessageBox::Answer(const OnClick& callback) {
    if (answered_) return;
    // Set before the callback runs, so a callback that answers this box again is turned away
    // above.
    answered_ = true;
    // The callback may re-arm or drop the very field it runs from.
    engine::Ref<engine::GameObject> self(gameObject());
    engine::CallFromCopy(callback);
    if (PopupManager::instance) PopupManager::instance->Pop(self.Get());
}

}  // namespace game
