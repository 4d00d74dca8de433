#include "game/popups/PopupLinks.h"

namespace game::popup_link {

namespace {
int stageGrade = 1;
}

int NowStageGrade() { return stageGrade; }
void SetNowStageGrade(int grade) { stageGrade = grade; }
void PlaySound(engine::GameObject*) {}

}  // namespace game::popup_link
