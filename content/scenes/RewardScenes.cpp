#include "content/scenes/RewardScenes.h"

#include <functional>
#include <utility>

#include "content/kit/Widgets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/lab/PopupOpenLuckyBox.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/platform/VideoAd.h"
#include "game/popups/PopupManager.h"

namespace content {

namespace {

using engine::GameObject;

// Runs the showcase's action before its first frame, once every object of the scene is awake.
class ShowcaseStart : public engine::Behaviour {
public:
    std::function<void()> action;
    void Start() override {
        if (action) std::exchange(action, nullptr)();
    }
};

// A UI root of 1080 units on a dark-blue backdrop, with the popup stack under it.
game::PopupManager* ShowcaseScreen(std::function<void(game::PopupManager&)> action) {
    GameObject* rootGo = GameObject::Create("UI Root");
    rootGo->AddComponent<engine::UIRoot>()->activeHeight = 1080;
    rootGo->AddComponent<engine::UIPanel>();
    kit::Sprite(*rootGo, "Backdrop", "popup_dim", {0, 0}, {4096, 4096}, 0, engine::UISprite::Type::Simple)->color = {
        0.13f, 0.17f, 0.24f, 1.0f};
    auto* popups = GameObject::Create("PopupManager", rootGo->transform())->AddComponent<game::PopupManager>();
    rootGo->AddComponent<ShowcaseStart>()->action = [ref = engine::Ref<game::PopupManager>(popups),
                                                     action = std::move(action)] {
        if (ref) action(*ref.Get());
    };
    return popups;
}

GameObject* Open(game::PopupManager& popups, const char* path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab) return nullptr;
    GameObject* popup = prefab->Instantiate();
    popups.Push(popup);
    return popup;
}

// The shelf with four boxes on screen; `opened`: with the opening dialog over it.
void BuildLuckyBox(bool opened) {
    ShowcaseScreen([opened](game::PopupManager& popups) {
        GameObject* shelf = Open(popups, "UI/Popup OpenLuckyBox");
        if (!shelf) return;
        auto* boxes = shelf->GetComponent<game::PopupOpenLuckyBox>();
        for (int i = 0; i < 4; ++i) boxes->items[size_t(i)]->SetActive(true);
        if (opened) boxes->OnClickItem();
    });
}

// The time-reduction popup on a five-hour timer; `withVideo`: its video asked for at once.
void BuildReduceTime(bool withVideo) {
    ShowcaseScreen([withVideo](game::PopupManager& popups) {
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/Popup ReduceRemainingTime");
        if (!prefab) return;
        GameObject* go = prefab->Instantiate();
        go->transform()->SetParent(popups.transform(), false);
        auto* popup = go->GetComponent<game::PopupReduceRemainingTime>();
        popup->Setup(5 * 3600, 0, {});
        if (withVideo) popup->ViewAd();
    });
}

}  // namespace

void RegisterRewardScenes() {
    engine::SceneManager::Register("LuckyBox", [] { BuildLuckyBox(false); });
    engine::SceneManager::Register("LuckyBoxOpen", [] { BuildLuckyBox(true); });
    engine::SceneManager::Register("ReduceTime", [] { BuildReduceTime(false); });
    engine::SceneManager::Register("VideoAd", [] { BuildReduceTime(true); });
}

}  // namespace content
