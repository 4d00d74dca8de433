/*
 * Opens the options popup over a running battle. A helper object starts loading "Main", then
 * checks every frame until the HUD reports that it has started. It puts the popup under the HUD,
 * ties it to that HUD before opening it, and removes itself.
 */
#include "content/scenes/OptionsScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "game/controls/UIBalance.h"
#include "game/common/TorvaneSceneManager.h"
#include "game/hud/InGameUIBase.h"

namespace content {

namespace {

// Starts the battle, waits for the HUD to run and opens the options over it, as the HUD's
// options button does.
class OptionsShowcase : public engine::Behaviour {
public:
    void Start() override { game::TorvaneSceneManager::LoadSceneAsync("Main"); }
    void Update() override {
        auto* hud = engine::FindObjectOfType<game::InGameUIBase>();
        if (!hud || !hud->started) return;
        if (auto prefab = engine::Resources::Load<engine::Prefab>("Study_Prefabs/Popup Option")) {
            auto* options = prefab->Instantiate(hud->transform())->GetComponent<game::UIBalance>();
            options->SetupInGame(hud);
            options->OpenPopup();
        }
        // Destroyed even if the template failed to load, so the popup is tried just once.
        Destroy(gameObject());
    }
};

}  // namespace

void RegisterOptionsScene() {
    engine::SceneManager::Register("Options", [] {
        engine::GameObject* go = engine::GameObject::Create("OptionsShowcase");
        // Without this, loading "Main" would remove the helper before it could find the HUD.
        engine::DontDestroyOnLoad(go);
        go->AddComponent<OptionsShowcase>();
    });
}

}  // namespace content
