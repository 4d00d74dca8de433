/*
 * Builds the credits screen and registers it as the scene "Ending". The lines are stacked
 * downwards under one "Roll" object, and a single tween lifts that object past the top of the
 * screen. The back key with no popup open, the button and the end of the tween all run the same
 * leave callback, which calls exitEnding on the ExitEnding component.
 */
#include "content/scenes/EndingScene.h"

#include "content/kit/Objects.h"
#include "content/kit/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/flow/ExitEnding.h"
#include "game/popups/PopupManager.h"

namespace content {

namespace {
using engine::GameObject;

constexpr float kRollSeconds = 24.0f;

void BuildEnding() {
    GameObject* uiRoot = GameObject::Create("UI Root");
    uiRoot->AddComponent<engine::UIRoot>()->activeHeight = 720;
    auto* popups = kit::Child(*uiRoot, "PopupManager")->AddComponent<game::PopupManager>();
    GameObject* screen = kit::Child(*uiRoot, "Ending");
    screen->AddComponent<engine::UIPanel>()->depth = 1;
    auto* exit = screen->AddComponent<game::ExitEnding>();
    // The callbacks are kept by other objects and may run later, so they hold a Ref and test it
    // before use instead of keeping the raw pointer.
    engine::Ref<game::ExitEnding> ref(exit);
    auto leave = [ref] {
        if (ref) ref->exitEnding();
    };
    popups->onBackEmpty = leave;
    kit::Sprite(*screen, "Black", "popup_dim", {0, 0}, {4096, 4096}, 0, engine::UISprite::Type::Simple)->color = {0.04f,
                                                                                                                  0.05f,
                                                                                                                  0.07f,
                                                                                                                  1};

    GameObject* roll = kit::Child(*screen, "Roll");
    // Headings and sentences are localisation keys; the name and the library list read the same
    // in every language.
    struct Line {
        // A line sets either key or text and leaves the other null; key is tested first, and text
        // is used only without one.
        const char* key;
        const char* text;
        int size;
        glm::vec4 colour;
    };
    const glm::vec4 head{0.49f, 0.78f, 0.82f, 1}, body{0.9f, 0.9f, 0.9f, 1};
    const Line lines[] = {
        {nullptr, "TORVANE", 96, head},
        {nullptr, "", 40, body},
        {"Credits_Design", nullptr, 30, head},
        {"Credits_Team", nullptr, 36, body},
        {nullptr, "", 40, body},
        {"Credits_Art", nullptr, 30, head},
        {"Credits_ArtBody", nullptr, 36, body},
        {nullptr, "", 40, body},
        {"Credits_Libraries", nullptr, 30, head},
        {nullptr, "SDL2 · OpenGL · libepoxy · Bullet · pugixml · nlohmann-json · OpenSSL · fmt · stb · glm", 26, body},
        {nullptr, "", 40, body},
        {"Credits_Thanks", nullptr, 44, head},
    };
    float y = 0;
    int i = 0;
    for (const Line& l : lines) {
        engine::UILabel* label = kit::Label(*roll, "Line" + std::to_string(i++), {0, y}, 1100, l.size, 2);
        if (l.key)
            kit::Localized(label, l.key);
        else
            label->SetText(l.text);
        label->color = l.colour;
        // Each line moves the next one down by its own size plus a gap of 22: after the 96
        // heading, y is -118. After the last line y is -752, and the tween's end point is derived
        // from it.
        y -= float(l.size) + 22;
    }
    auto* rise = roll->AddComponent<engine::TweenPosition>();
    // With 720 units of height the lower edge lies at -360, so the roll starts just out of sight.
    rise->from = {0, -420, 0};
    // Subtracting the negative y adds the length of the list: 420 + 752 = 1172. The last line, at
    // -686 within the roll, then ends at 486, above the upper edge at 360. As the duration is
    // fixed, more lines make the roll faster.
    rise->to = {0, 420 - y, 0};
    rise->duration = kRollSeconds;
    rise->onFinished.Add(leave);

    GameObject* corner = kit::Anchor(*screen, engine::UIAnchor::Side::BottomRight);
    // Hangs on the screen and not on the roll, so it stays in its corner, 130 in and 60 up, while
    // the text moves.
    kit::Button(*corner, "ButtonBack", {-130, 60}, "Back", leave);
}

}  // namespace

void RegisterEndingScene() {
    engine::SceneManager::Register("Ending", [] {
        // A named local, so that it lives until BuildEnding has returned.
        engine::BuildScope build;
        BuildEnding();
    });
}

}  // namespace content
