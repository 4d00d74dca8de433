#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/popups/UIMessageBox.h"
#include "game/popups/UIMessageBoxGet.h"

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

namespace game {

class UIMessageBoxSimple;
class UIMessageBoxConfirm;

// The scene's stack of modal popups: hands out drawing depths so newer popups cover older
// ones, closes the top popup on the back key (or runs the screen's back action when none is
// open), destroys closed popups a frame later, and makes the standard message boxes and the
// loading indicator.
class PopupManager : public engine::Behaviour {
public:
    using OnBack = std::function<void()>;

    static inline PopupManager* instance = nullptr;

    std::vector<engine::Ref<engine::GameObject>> popupStack;     // oldest first
    std::vector<engine::Ref<engine::GameObject>> placedScreens;  // placed by PlaceScreen, off the stack
    std::shared_ptr<engine::Prefab> messageBoxSimplePrefab;
    std::shared_ptr<engine::Prefab> messageBoxConfirmPrefab;
    std::shared_ptr<engine::Prefab> messageBoxGetPrefab;
    std::shared_ptr<engine::Prefab> indicatorPrefab;
    int currentDepth = 10;
    OnBack onBack;
    OnBack onBackEmpty;
    bool onLoading = false;

    void Push(engine::GameObject* popup);
    // Puts a screen on the popup layer over the scene and every screen placed before it, off the
    // back-key stack: for a screen that offers its own ways out (the run's result) and must not be
    // closed by the back key. The popups open on the stack are raised over it.
    void PlaceScreen(engine::GameObject* screen);
    void Pop(engine::GameObject* popup) { Pop(popup, true); }
    void Pop(engine::GameObject* popup, bool destroy);
    // A popup's own close button: taken off the stack when it is on it (by the manager there
    // is), else simply destroyed.
    static void Close(engine::GameObject* popup);
    bool PopLastPopup();

    UIMessageBoxSimple* ShowMessageBoxSimple(std::string_view title, std::string_view message,
                                             UIMessageBox::OnClick onClickOK = {});
    UIMessageBoxConfirm* ShowMessageBoxConfirm(std::string_view title, std::string_view message,
                                               UIMessageBox::OnClick onClickOK = {},
                                               UIMessageBox::OnClick onClickCancel = {});
    UIMessageBoxGet* ShowMessageBoxGet(std::string_view title, std::string_view message, UIMessageBoxGet::eGetType type,
                                       int count, UIMessageBox::OnClick onClickOK = {});
    engine::GameObject* ShowLoadingIndicator();

    engine::GameObject* GetPopup(std::string_view name) const;
    bool IsVisiblePopup(engine::GameObject* popup) const;

    // The range of loading tips ("Loading1"…"Loading41") shown at a stage number.
    static void LoadingTipRange(int stageGrade, int& first, int& last);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Under the manager at its origin, its panels above everything given out so far.
    void Layer(engine::GameObject* popup);
    void TakeDepths(engine::GameObject* popup);
    engine::GameObject* Create(const std::shared_ptr<engine::Prefab>& prefab, std::string_view path);
    engine::Routine DestroyNextFrame(engine::Ref<engine::GameObject> popup);
};

}  // namespace game
