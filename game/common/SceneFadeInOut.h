#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
class UISprite;
}

namespace game {

// The battle scene's full-screen cover: fades in when a stage has loaded and out when the
// player takes the next-stage portal. Steps run in scaled time, so a frozen game holds the fade.
class SceneFadeInOut : public engine::Behaviour {
public:
    static constexpr float FADE_CYCLE = 0.05f;

    float fadeSpeed = 1.5f;
    engine::UISprite* sprite = nullptr;
    std::function<void()> onFinishedFadeIn;
    // The cover's tint (mirrored on the sprite); white at full alpha shows the cover image at
    // full strength.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool coverShown = true;

    SceneFadeInOut() { wantsUpdate_ = false; }

    // Takes the cover's current colour when the object carries its sprite.
    void Awake() override;
    void StartFadeIn();
    void EndScene();

private:
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    void ShowCover(bool on);
    void SetColor(const glm::vec4& c);
};

}  // namespace game
