/*
 * Builds the options page for the crosshair, the zoom and the screen flashes, with a sample
 * crosshair beside the rows. Small helpers make one row each and return its value label; Build
 * stores those labels in the page component, which is what fills them, as no value is written
 * here. Clicks travel the other way, through callbacks that call the component's member functions
 * if it still exists. The page is registered as a template together with its preview scenes.
 */
#include "content/templates/OptionAccessTemplate.h"

#include <functional>
#include <string>

#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "game/controls/UIOptionAccessibility.h"
#include "game/weapons/CrossHair.h"

namespace content {

namespace {
using engine::GameObject;
using game::UIOptionAccessibility;

// Centres of the name and value columns. Names end at -80 and values run from -63 to 243, which
// leaves the space to the right for the crosshair sample.
constexpr float kNameX = -230, kValueX = 90;

// With a fixed height and ShrinkContent a long translation gets smaller and does not grow into the
// next row.
engine::UILabel* Fit(engine::UILabel* label, int height) {
    label->overflowMethod = engine::UILabel::Overflow::ShrinkContent;
    label->height = height;
    return label;
}

// A flat face with a shrinking label; returns the label.
engine::UILabel* Face(GameObject& parent, std::string name, glm::vec2 at, glm::ivec2 size, std::function<void()> click) {
    // The label is 14 narrower and 6 lower than the face: a 56 x 40 step button leaves 42 x 34 for
    // its text.
    engine::UISprite* s = kit::Sprite(parent, std::move(name), "button_flat", at, size, 2);
    s->gameObject()->AddComponent<engine::UIButton>()->onClick.Add(std::move(click));
    return Fit(kit::Label(*s->gameObject(), "Label", {0, 0}, size.x - 14, 22, 3), size.y - 6);
}

// The key is both the text key and the start of the object names, which keeps the names of
// different rows apart.
void RowName(GameObject& centre, const char* key, float y) {
    Fit(kit::Localized(kit::Label(centre, std::string(key) + "Name", {kNameX, y}, 300, 24, 3), key), 40);
}

// A value between a step back and a step on.
engine::UILabel* Steps(GameObject& centre, const char* key, float y, const std::function<void(int)>& step) {
    // Both buttons share one callback and pass -1 or 1. Each lambda copies `step`, because the
    // reference ends with this call. The outer edges, 125 + 28 from the centre, match the 306-wide
    // face that Flip makes.
    RowName(centre, key, y);
    Face(centre, std::string(key) + "Back", {kValueX - 125, y}, {56, 40}, [step] { step(-1); })->SetText("<");
    Face(centre, std::string(key) + "On", {kValueX + 125, y}, {56, 40}, [step] { step(1); })->SetText(">");
    return Fit(kit::Label(centre, std::string(key) + "Value", {kValueX, y}, 180, 24, 3), 40);
}

// A value that changes when clicked.
engine::UILabel* Flip(GameObject& centre, const char* key, float y, std::function<void()> flip) {
    RowName(centre, key, y);
    return Face(centre, std::string(key) + "Value", {kValueX, y}, {306, 40}, std::move(flip));
}

void Build(GameObject& root) {
    GameObject* centre = kit::PopupFrame(root, 920, 600);
    auto* page = root.AddComponent<UIOptionAccessibility>();
    engine::Ref<UIOptionAccessibility> ref(page);
    // Turns a member function of the page into a click callback that does nothing when the page is
    // gone; `stepper` does the same for functions that take a direction.
    auto with = [ref](void (UIOptionAccessibility::*op)()) {
        return [ref, op] {
            if (ref) (ref.Get()->*op)();
        };
    };
    auto stepper = [ref](void (UIOptionAccessibility::*op)(int)) {
        return [ref, op](int d) {
            if (ref) (ref.Get()->*op)(d);
        };
    };
    Fit(kit::Localized(kit::Label(*centre, "Title", {0, 250}, 760, 32, 3), "Access_Title"), 44);
    // Rows are 75 apart, from 160 down to -140.
    page->colorLabel = Steps(*centre, "Access_CrossHairColor", 160, stepper(&UIOptionAccessibility::OnColor));
    page->sizeLabel = Steps(*centre, "Access_CrossHairSize", 85, stepper(&UIOptionAccessibility::OnSize));
    page->zoomLabel = Flip(*centre, "Access_Zoom", 10, with(&UIOptionAccessibility::OnZoomMode));
    page->damageFlashLabel = Flip(*centre, "Access_DamageFlash", -65, with(&UIOptionAccessibility::OnDamageFlash));
    page->stimFlashLabel = Flip(*centre, "Access_StimFlash", -140, with(&UIOptionAccessibility::OnStimFlash));

    // The crosshair as the battle draws it, on a patch of sky.
    engine::UISprite* sky =
        kit::Sprite(*centre, "CrossHairSky", "popup_dim", {350, 122}, {150, 150}, 2, engine::UISprite::Type::Simple);
    sky->color = {0.45f, 0.58f, 0.72f, 1.0f};
    // If the prefab cannot be loaded, the page is still built, only without a sample and with
    // `preview` not set here.
    if (auto prefab = engine::Resources::Load<engine::Prefab>("UI/CrossHair")) {
        GameObject* cross = prefab->Instantiate(centre->transform());
        // The same centre as the sky patch, so the two must be moved together.
        cross->transform()->localPosition = {350, 122, 0};
        page->preview = cross->GetComponent<game::CrossHair>();
    }
    kit::Button(*centre, "ButtonClose", {0, -230}, "Close", with(&UIOptionAccessibility::OnClickClose));
}

}  // namespace

// Both calls must use the same template name, since the preview scenes refer to the page by it.
void RegisterOptionAccessTemplate() {
    kit::Template("Study_Prefabs/Popup OptionAccess", Build);
    kit::PopupPreviewScenes("OptionAccess", "Study_Prefabs/Popup OptionAccess");
}

}  // namespace content
