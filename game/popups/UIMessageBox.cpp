#include "game/popups/UIMessageBox.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/popups/PopupManager.h"

namespace game {

void UIMessageBox::OnEnable() {
    if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) source->Play();
}

void UIMessageBox::SetTexts(std::string_view titleText, std::string_view messageText) {
    if (title) title->SetText(titleText);
    if (message) message->SetText(messageText);
}

void UIMessageBox::Answer(const OnClick& callback) {
    if (answered_) return;
    answered_ = true;
    if (callback) callback();
    if (PopupManager::instance) PopupManager::instance->Pop(gameObject());
}

}  // namespace game
