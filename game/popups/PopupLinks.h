#pragma once

namespace engine {
class GameObject;
}

// Calls from the popups into modules that are not part of the build yet. Each stands for one
// operation of its module and is replaced by the direct call once that module lands.
namespace game::popup_link {

// Stands for Stage::nowStageGrade.
int NowStageGrade();
void SetNowStageGrade(int grade);

// Plays the sound source on the object, if it has one.
void PlaySound(engine::GameObject* go);

}  // namespace game::popup_link
