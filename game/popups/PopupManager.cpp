/*
 * Creates popups from templates, stacks them and routes the back key. Awake loads the templates;
 * the Show methods instantiate one and push it, and Push parents it to the manager and gives its
 * panels the next depths from `currentDepth`. Pop takes a popup off the stack, brings that counter
 * back down where it can, and by default destroys the object a frame later. References in the
 * stack and in the list of placed screens can go dead when an object is destroyed elsewhere, so
 * they are tested before use and pruned along the way.
 */
#include "game/popups/PopupManager.h"

#include <algorithm>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITouchDispatcher.h"
#include "game/common/RunState.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxSimple.h"

namespace game {

namespace {
constexpr const char* kSimplePath = "UI/Popup MessageBoxSimple";
constexpr const char* kConfirmPath = "UI/Popup MessageBoxConfirm";
constexpr const char* kGetPath = "UI/Popup MessageBoxIMG";
constexpr const char* kIndicatorPath = "UI/Popup LoadingIndicator";
constexpr const char* kIndicatorName = "Popup LoadingIndicator";
}  // namespace

void PopupManager::Awake() {
    instance = this;
    messageBoxSimplePrefab = engine::Resources::Load<engine::Prefab>(kSimplePath);
    messageBoxConfirmPrefab = engine::Resources::Load<engine::Prefab>(kConfirmPath);
    messageBoxGetPrefab = engine::Resources::Load<engine::Prefab>(kGetPath);
    indicatorPrefab = engine::Resources::Load<engine::Prefab>(kIndicatorPath);
}

void PopupManager::OnDestroy() {
    popupStack.clear();
    placedScreens.clear();
    onBack = nullptr;
    onBackEmpty = nullptr;
    // Only the manager that is still current clears the pointer, so destroying an old one late
    // does not wipe out a newer one that has already run Awake.
    if (instance == this) instance = nullptr;
}

void PopupManager::Push(engine::GameObject* popup) {
    if (!popup) return;
    Layer(popup);
    popupStack.emplace_back(popup);
}

void PopupManager::PlaceScreen(engine::GameObject* screen) {
    if (!screen) return;
    Layer(screen);
    // Placing a screen again moves it to the end of the list instead of listing it twice; dead
    // entries go in the same pass.
    std::erase_if(placedScreens, [screen](const engine::Ref<engine::GameObject>& r) { return r.Get() == screen || !r; });
    placedScreens.emplace_back(screen);
    // A box asked just before the screen came (the stage's lucky box) must stay answerable.
    for (const auto& open : popupStack)
        if (open) TakeDepths(open.Get());
}

void PopupManager::Layer(engine::GameObject* popup) {
    engine::Transform* t = popup->transform();
    t->SetParent(transform(), false);
    t->localPosition = glm::vec3(0);
    t->localScale = glm::vec3(1);
    TakeDepths(popup);
}

void PopupManager::TakeDepths(engine::GameObject* popup) {
    std::vector<engine::UIPanel*> panels;
    popup->GetComponentsInChildren(panels, false);
    // Panels take consecutive depths in the order the search returns them: from a counter of 10,
    // three panels get 10, 11 and 12, and the next popup starts at 13.
    for (engine::UIPanel* p : panels) p->depth = currentDepth++;
}

void PopupManager::Pop(engine::GameObject* popup, bool destroy) {
    if (!popup) return;
    std::erase_if(popupStack, [popup](const engine::Ref<engine::GameObject>& r) { return r.Get() == popup || !r; });
    std::erase_if(placedScreens, [popup](const engine::Ref<engine::GameObject>& r) { return r.Get() == popup || !r; });
    if (auto* panel = popup->GetComponent<engine::UIPanel>()) {
        // The next popup reuses the depths just freed, but never goes under a popup still open
        // (closing one from the middle of the stack) nor under a placed screen that shows.
        int above = 0;
        std::vector<engine::UIPanel*> panels;
        auto keepAbove = [&](engine::GameObject* open) {
            if (!open || open == popup) return;
            panels.clear();
            open->GetComponentsInChildren(panels, true);
            for (engine::UIPanel* p : panels) above = std::max(above, p->depth + 1);
        };
        for (const auto& open : popupStack) keepAbove(open.Get());
        for (const auto& open : placedScreens)
            if (open && open->activeInHierarchy()) keepAbove(open.Get());
        // If the closed popup's own panel had depth 10 and a popup still open uses 13 and 14,
        // `above` is 15 and the counter becomes 15; with nothing else open it falls back to 10.
        currentDepth = std::max(panel->depth, above);
    }
    // While the flag is set PopLastPopup closes nothing, so it has to be lifted when the indicator
    // itself goes.
    if (onLoading && popup->name == kIndicatorName) onLoading = false;
    if (destroy) StartRoutine(DestroyNextFrame(popup));
}

void PopupManager::Close(engine::GameObject* popup) {
    if (!popup) return;
    // Only a popup on the stack goes through Pop; an object the manager does not list, or one
    // closed when no manager exists, is destroyed directly.
    if (instance && instance->IsVisiblePopup(popup))
        instance->Pop(popup);
    else
        engine::Object::Destroy(popup);
}

engine::Routine PopupManager::DestroyNextFrame(engine::Ref<engine::GameObject> popup) {
    // Waiting a frame lets code that is still running on the popup, such as the Dismiss call in
    // PopLastPopup, finish while the object exists. The reference is looked up again afterwards
    // because something else may have destroyed it meanwhile.
    co_await engine::NextFrame{};
    if (engine::GameObject* go = popup.Get()) engine::Object::Destroy(go);
}

bool PopupManager::PopLastPopup() {
    // Dead entries are pruned first, so the last entry is a living object and can be used below
    // without a null test.
    std::erase_if(popupStack, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    if (popupStack.empty() || onLoading) return false;
    engine::GameObject* top = popupStack.back().Get();
    // A message box answers as its closing button would: whoever waits on the answer (a
    // paused game, the next stage) must not be left waiting for a box that is gone.
    if (auto* box = top->GetComponent<UIMessageBox>()) box->Dismiss();
    // Dismiss may already have closed the box, so it is popped here only if it is still on the
    // stack.
    if (IsVisiblePopup(top)) Pop(top, true);
    return true;
}

void PopupManager::Update() {
    // A press that closed a popup ends here. Otherwise the screen's own action runs, with
    // `onBackEmpty` used only when no `onBack` is set.
    if (!engine::UITouchDispatcher::GetBackKeyDown() || PopLastPopup()) return;
    // A screen's back action often clears or replaces itself as it closes.
    engine::CallFromCopy(onBack ? onBack : onBackEmpty);
}

engine::GameObject* PopupManager::Create(const std::shared_ptr<engine::Prefab>& prefab, std::string_view path) {
    if (!prefab) {
        engine::log::Error("popup template \"{}\" is not registered", path);
        return nullptr;
    }
    return prefab->Instantiate();
}

// A null result means no box was pushed: `ok` has then been neither stored nor called, and a
// caller that waits for the answer must go on by itself.
UIMessageBoxSimple* PopupManager::ShowMessageBoxSimple(std::string_view title, std::string_view message,
                                                       UIMessageBox::OnClick ok) {
    engine::GameObject* go = Create(messageBoxSimplePrefab, kSimplePath);
    auto* box = go ? go->GetComponentInChildren<UIMessageBoxSimple>(true) : nullptr;
    if (!box) return nullptr;
    box->SetMessageBox(title, message, std::move(ok));
    Push(go);
    return box;
}

UIMessageBoxConfirm* PopupManager::ShowMessageBoxConfirm(std::string_view title, std::string_view message,
                                                         UIMessageBox::OnClick ok, UIMessageBox::OnClick cancel) {
    engine::GameObject* go = Create(messageBoxConfirmPrefab, kConfirmPath);
    auto* box = go ? go->GetComponentInChildren<UIMessageBoxConfirm>(true) : nullptr;
    if (!box) return nullptr;
    box->SetMessageBox(title, message, std::move(ok), std::move(cancel));
    Push(go);
    return box;
}

UIMessageBoxGet* PopupManager::ShowMessageBoxGet(std::string_view title, std::string_view message,
                                                 UIMessageBoxGet::eGetType type, int count, UIMessageBox::OnClick ok) {
    engine::GameObject* go = Create(messageBoxGetPrefab, kGetPath);
    auto* box = go ? go->GetComponentInChildren<UIMessageBoxGet>(true) : nullptr;
    if (!box) return nullptr;
    box->SetMessageBox(title, message, type, count, std::move(ok));
    Push(go);
    return box;
}

// Both ends are inclusive and neighbouring ranges overlap: stage 3 draws from 1 to 8, stage 20
// from 1 to 19, stage 21 from 11 to 29 and stage 100 from 27 to 41.
void PopupManager::LoadingTipRange(int stage, int& first, int& last) {
    if (stage < 4) {
        first = 1, last = 8;
    } else if (stage <= 20) {
        first = 1, last = 19;
    } else if (stage <= 50) {
        first = 11, last = 29;
    } else if (stage <= 99) {
        first = 20, last = 39;
    } else {
        first = 27, last = 41;
    }
}

engine::GameObject* PopupManager::ShowLoadingIndicator() {
    engine::GameObject* go = Create(indicatorPrefab, kIndicatorPath);
    if (!go) return nullptr;
    // Pop recognises the indicator by this name, so both places must use the same constant or the
    // loading flag would stay set.
    go->name = kIndicatorName;
    Push(go);
    int first, last;
    LoadingTipRange(RunState::Current().nowStageGrade, first, last);
    // Range leaves out its upper end, so the added 1 makes the last tip reachable.
    int tip = engine::Random::Range(first, last + 1);
    if (engine::Transform* t = go->transform()->Find("Anchor Center/Message")) {
        if (auto* loc = t->gameObject()->GetComponent<engine::UILocalize>()) {
            // Tip 7 gives the key "Loading7". The template was instantiated with its own key, so
            // OnLocalize is sent afterwards to have the new one applied.
            loc->key = engine::TextFormat::Format("Loading{0}", tip);
            t->gameObject()->SendMessage("OnLocalize");
        }
    }
    onLoading = true;
    return go;
}

engine::GameObject* PopupManager::GetPopup(std::string_view name) const {
    // The search runs from the bottom of the stack, so when two open popups share a name the older
    // one is returned.
    for (const auto& p : popupStack)
        if (p && p->name == name) return p.Get();
    return nullptr;
}

bool PopupManager::IsVisiblePopup(engine::GameObject* popup) const {
    if (!popup) return false;
    return std::any_of(popupStack.begin(), popupStack.end(), [popup](const auto& r) { return r.Get() == popup; });
}

}  // namespace game
