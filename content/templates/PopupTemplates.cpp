#include "content/templates/PopupTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/ui/TweenRotation.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/popups/UIMessageBoxConfirm.h"
#include "game/popups/UIMessageBoxGet.h"
#include "game/popups/UIMessageBoxSimple.h"

namespace content {

namespace {
using engine::GameObject;
using engine::UILabel;
using engine::UISprite;

constexpr const char* kAtlas = "Common";

void DefineSprites() {
    engine::UIAtlas& a = engine::UIAtlas::Define(kAtlas);
    auto add = [&](const char* name, int w, int h, int border) {
        if (a.GetSprite(name)) return;
        engine::UISpriteData& s = a.AddSprite(name, w, h);
        s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = border;
    };
    add("popup_dim", 8, 8, 0);
    add("popup_frame", 64, 64, 20);
    add("button", 48, 48, 16);
    add("loading_spinner", 96, 96, 0);
    add("icon_cash", 96, 96, 0);
    add("VORNSTONE", 96, 96, 0);
    add("RewardBox", 96, 96, 0);
}

UISprite* Sprite(GameObject* parent, const char* name, const char* sprite, glm::vec2 at, int w, int h, int depth,
                 UISprite::Type type = UISprite::Type::Sliced) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->localPosition = {at.x, at.y, 0};
    auto* s = go->AddComponent<UISprite>();
    s->atlas = kAtlas;
    s->spriteName = sprite;
    s->type = type;
    s->width = w;
    s->height = h;
    s->depth = depth;
    return s;
}

UILabel* Label(GameObject* parent, const char* name, glm::vec2 at, int width, int fontSize, int depth) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->localPosition = {at.x, at.y, 0};
    auto* l = go->AddComponent<UILabel>();
    l->overflowMethod = UILabel::Overflow::ResizeHeight;
    l->alignment = engine::UIAlignment::Center;
    l->pivot = engine::UIPivot::Center;
    l->width = width;
    l->fontSize = fontSize;
    l->depth = depth;
    return l;
}

// A full-screen dim that also swallows touches meant for what lies below, and the centre.
GameObject* Backdrop(GameObject& root, float dimAlpha) {
    root.AddComponent<engine::UIPanel>();
    auto* dim = Sprite(&root, "Dim", "popup_dim", {0, 0}, 4096, 4096, 0, UISprite::Type::Simple);
    dim->color = {0, 0, 0, dimAlpha};
    dim->raycastTarget = true;
    GameObject* centre = GameObject::Create("Anchor Center", root.transform());
    centre->AddComponent<engine::UIAnchor>()->side = engine::UIAnchor::Side::Center;
    return centre;
}

GameObject* Frame(GameObject& root, int w, int h) {
    GameObject* centre = Backdrop(root, 0.6f);
    Sprite(centre, "Frame", "popup_frame", {0, 0}, w, h, 1);
    return centre;
}

// A button whose label carries a localisation key.
UILabel* Button(GameObject* parent, const char* name, glm::vec2 at, const char* key, std::function<void()> onClick) {
    UISprite* s = Sprite(parent, name, "button", at, 200, 64, 2);
    auto* b = s->gameObject()->AddComponent<engine::UIButton>();
    b->onClick.Add(std::move(onClick));
    UILabel* l = Label(s->gameObject(), "Label", {0, 0}, 180, 28, 3);
    l->gameObject()->AddComponent<engine::UILocalize>()->key = key;
    return l;
}

template <class Box>
Box* MessageBody(GameObject& root, GameObject*& centre, int height) {
    centre = Frame(root, 640, height);
    auto* box = root.AddComponent<Box>();
    box->title = Label(centre, "Title", {0, float(height) * 0.5f - 40}, 560, 34, 3);
    box->message = Label(centre, "Message", {0, 20}, 560, 28, 3);
    return box;
}

void BuildSimple(GameObject& root) {
    GameObject* centre = nullptr;
    auto* box = MessageBody<game::UIMessageBoxSimple>(root, centre, 360);
    engine::Ref<game::UIMessageBoxSimple> ref(box);
    Button(centre, "ButtonOK", {0, -120}, "OK", [ref] { if (ref) ref->OnClickOK(); });
}

void BuildConfirm(GameObject& root) {
    GameObject* centre = nullptr;
    auto* box = MessageBody<game::UIMessageBoxConfirm>(root, centre, 360);
    engine::Ref<game::UIMessageBoxConfirm> ref(box);
    box->buttonOKName = Button(centre, "ButtonOK", {-120, -120}, "OK", [ref] { if (ref) ref->OnClickOK(); });
    box->buttonCancelName =
        Button(centre, "ButtonCancel", {120, -120}, "Cancel", [ref] { if (ref) ref->OnClickCancel(); });
}

void BuildGet(GameObject& root) {
    GameObject* centre = nullptr;
    auto* box = MessageBody<game::UIMessageBoxGet>(root, centre, 440);
    box->message->transform()->localPosition = {0, -20, 0};
    box->image = Sprite(centre, "Image", "RewardBox", {-60, 90}, 96, 96, 3, UISprite::Type::Simple);
    box->value = Label(centre, "Value", {60, 90}, 200, 36, 3);
    engine::Ref<game::UIMessageBoxGet> ref(box);
    Button(centre, "ButtonOK", {0, -160}, "OK", [ref] { if (ref) ref->Close(); });
}

void BuildIndicator(GameObject& root) {
    GameObject* centre = Backdrop(root, 0.75f);
    UISprite* spinner = Sprite(centre, "Spinner", "loading_spinner", {0, 60}, 96, 96, 1, UISprite::Type::Simple);
    auto* spin = spinner->gameObject()->AddComponent<engine::TweenRotation>();
    spin->to = {0, 0, -360};
    spin->duration = 1;
    spin->style = engine::UITweener::Style::Loop;
    spin->ignoreTimeScale = true;  // keeps turning while the game is paused
    UILabel* tip = Label(centre, "Message", {0, -60}, 800, 28, 2);
    tip->gameObject()->AddComponent<engine::UILocalize>()->key = "Loading";
}

void Register(const char* path, const char* name, void (*build)(GameObject&)) {
    engine::Resources::Register<engine::Prefab>(path, [name, build] {
        return std::make_shared<engine::Prefab>(name, build);
    });
}
}  // namespace

void RegisterPopupTemplates() {
    DefineSprites();
    Register("UI/Popup MessageBoxSimple", "Popup MessageBoxSimple", BuildSimple);
    Register("UI/Popup MessageBoxConfirm", "Popup MessageBoxConfirm", BuildConfirm);
    Register("UI/Popup MessageBoxIMG", "Popup MessageBoxIMG", BuildGet);
    Register("UI/Popup LoadingIndicator", "Popup LoadingIndicator", BuildIndicator);
}

}  // namespace content
