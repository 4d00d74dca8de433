/*
 * Builds three message boxes and the loading indicator, and defines the common sprites they draw
 * with. Each box builder gets its frame, title and message from MessageBody, then adds its own
 * buttons, whose clicks go to the box component through a Ref that is tested first.
 */
#include "content/templates/PopupTemplates.h"

#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UILabel.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxGet.h"
#include "game/popups/UIMessageBoxSimple.h"

namespace content {

namespace {
using engine::GameObject;
using engine::UISprite;

// The option and result popups draw with "popup_frame" too, and the result popup with "popup_dim",
// so renaming a sprite here means changing those files as well.
void DefineSprites() {
    const char* a = kit::kCommonAtlas;
    kit::DefineSprite(a, "popup_dim", 8, 8);
    kit::DefineSprite(a, "popup_frame", 64, 64, 20);
    kit::DefineSprite(a, "button", 48, 48, 16);
    kit::DefineSprite(a, "loading_spinner", 96, 96);
    kit::DefineSprite(a, "icon_cash", 96, 96);
    kit::DefineSprite(a, "VORNSTONE", 96, 96);
    kit::DefineSprite(a, "RewardBox", 96, 96);
}

// Box must have title and message label fields. The title keeps 40 below the frame's top edge, at
// y 140 for a height of 360 and 180 for 440. The frame's centre is handed back through the
// reference for the caller's buttons.
template <class Box>
Box* MessageBody(GameObject& root, GameObject*& centre, int height) {
    centre = kit::PopupFrame(root, 640, height);
    auto* box = root.AddComponent<Box>();
    box->title = kit::Label(*centre, "Title", {0, float(height) * 0.5f - 40}, 560, 34, 3);
    box->message = kit::Label(*centre, "Message", {0, 20}, 560, 28, 3);
    return box;
}

void BuildSimple(GameObject& root) {
    GameObject* centre = nullptr;
    auto* box = MessageBody<game::UIMessageBoxSimple>(root, centre, 360);
    engine::Ref<game::UIMessageBoxSimple> ref(box);
    kit::Button(*centre, "ButtonOK", {0, -120}, "OK", [ref] {
        if (ref) ref->OnClickOK();
    });
}

void BuildConfirm(GameObject& root) {
    GameObject* centre = nullptr;
    auto* box = MessageBody<game::UIMessageBoxConfirm>(root, centre, 360);
    engine::Ref<game::UIMessageBoxConfirm> ref(box);
    // The box keeps both caption labels, so their text can be changed after the build.
    box->buttonOKName = kit::Button(*centre, "ButtonOK", {-120, -120}, "OK", [ref] {
        if (ref) ref->OnClickOK();
    });
    box->buttonCancelName = kit::Button(*centre, "ButtonCancel", {120, -120}, "Cancel", [ref] {
        if (ref) ref->OnClickCancel();
    });
}

void BuildGet(GameObject& root) {
    GameObject* centre = nullptr;
    auto* box = MessageBody<game::UIMessageBoxGet>(root, centre, 440);
    // Moves the message from y 20 down to -20, clear of the picture, which covers y 42 to 138.
    box->message->transform()->localPosition = {0, -20, 0};
    box->image = kit::Sprite(*centre, "Image", "RewardBox", {-60, 90}, {96, 96}, 3, UISprite::Type::Simple);
    box->value = kit::Label(*centre, "Value", {60, 90}, 200, 36, 3);
    engine::Ref<game::UIMessageBoxGet> ref(box);
    kit::Button(*centre, "ButtonOK", {0, -160}, "OK", [ref] {
        if (ref) ref->Close();
    });
}

void BuildIndicator(GameObject& root) {
    GameObject* centre = kit::Backdrop(root, 0.75f);
    UISprite* spinner = kit::Sprite(*centre, "Spinner", "loading_spinner", {0, 60}, {96, 96}, 1, UISprite::Type::Simple);
    auto* spin = spinner->gameObject()->AddComponent<engine::TweenRotation>();
    // A whole turn ends on the angle it began with, so the loop shows no jump.
    spin->to = {0, 0, -360};
    spin->duration = 1;
    spin->style = engine::UITweener::Style::Loop;
    spin->ignoreTimeScale = true;  // keeps turning while the game is paused
    kit::Localized(kit::Label(*centre, "Message", {0, -60}, 800, 28, 2), "Loading");
}
}  // namespace

void RegisterPopupTemplates() {
    DefineSprites();
    kit::Template("UI/Popup MessageBoxSimple", BuildSimple);
    kit::Template("UI/Popup MessageBoxConfirm", BuildConfirm);
    kit::Template("UI/Popup MessageBoxIMG", BuildGet);
    kit::Template("UI/Popup LoadingIndicator", BuildIndicator);
}

}  // namespace content
