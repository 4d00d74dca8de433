/*
 * Grade reads and writes go straight to the static Stage::nowStageGrade with no copy kept here,
 * and a null object plays no sound.
 */
#include "game/popups/PopupLinks.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/flow/Stage.h"

namespace game::popup_link {

int NowStageGrade() { return Stage::nowStageGrade; }
void SetNowStageGrade(int grade) { Stage::nowStageGrade = grade; }
void PlaySound(engine::GameObject* go) {
    if (!go) return;
    if (auto* source = go->GetComponent<engine::AudioSource>()) source->Play();
}

}  // namespace game::popup_link
