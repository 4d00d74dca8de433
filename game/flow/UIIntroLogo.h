#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class UITweener;
}  // namespace engine

namespace game {

class MainMenu;

// The intro logo of the first menu visit: plays its animation, lets the menu set itself up,
// then fades out and goes away.
class UIIntroLogo : public engine::Behaviour {
public:
    static constexpr std::string_view hash_ReqStartDead = "ReqStartDead";
    static constexpr float kShowSeconds = 2.0f, kSetupToFade = 0.5f, kFadeSeconds = 1.0f;

    MainMenu* mainMenu = nullptr;
    engine::Animator* animator = nullptr;
    engine::UITweener* tweener = nullptr;

    UIIntroLogo() { wantsUpdate_ = false; }

    void Start() override;

private:
    engine::Routine Play();
};

}  // namespace game
