#include "game/popups/PopupLinks.h"

#include "game/flow/Stage.h"

namespace game::popup_link {

int NowStageGrade() { return Stage::nowStageGrade; }
void SetNowStageGrade(int grade) { Stage::nowStageGrade = grade; }
void PlaySound(engine::GameObject*) {}

}  // namespace game::popup_link
