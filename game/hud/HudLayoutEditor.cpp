/*
 * Lets the player drag and resize the touch buttons on a preview HUD. A drag on a frame or on the
 * corner ends in Move or Resize, which change one entry of arrangement_ and pass it to the preview
 * through Apply. The drag never moves the frames themselves: LateUpdate lays them over the
 * preview's widgets afterwards. Apply clears stored_ and Store writes only while it is clear, so a
 * release without a change saves nothing.
 */
#include "game/hud/HudLayoutEditor.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Localization.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/battle/PVEBattleManager.h"
#include "game/controls/ControlUI.h"
#include "game/hud/InGameUIBase.h"
#include "game/persistence/BalanceManager.h"
#include "game/popups/PopupManager.h"

namespace game {

namespace {
// Indexed by layout_, so the number of names and the clamp in Start have to change together.
constexpr std::array<const char*, 3> kLayoutNames{"UI1", "UI2", "UI3"};

glm::vec2 Centre(const engine::UIRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
}  // namespace

// Null when no UIRoot sits above this object; the callers check for that before converting
// coordinates.
const engine::UIRoot* HudLayoutEditor::Root() const { return GetComponentInParent<engine::UIRoot>(); }

void HudLayoutEditor::Start() {
    // A stored value outside 0 to 2 would read past kLayoutNames; 5, for example, becomes 2.
    layout_ = std::clamp(int(BalanceManager::instance().nowUI), 0, 2);
    arrangement_ = HudArrangement::Load(layout_);
    if (preview) {
        // The HUD as a battle starts it: the chosen layout set up (with the stored arrangement)
        // and both button areas showing; nothing of it takes a touch, the frames above do.
        preview->InstantiateControlUI();
        preview->SettingControlUI();
        if (preview->controlPanel) preview->controlPanel->SetActive(true);
        if (preview->uiButtonPanel) preview->uiButtonPanel->SetActive(true);
    }
    // The loop index is both the slot in frames and the Button value, so frames must be filled in
    // the order of that enum.
    for (size_t i = 0; i < kButtons; ++i) {
        engine::UIWidget* frame = frames[i];
        if (!frame) continue;
        auto* events = engine::UIEventListener::Get(frame->gameObject());
        const auto button = Button(i);
        events->onPress.Add([this, i](engine::GameObject*, bool down) {
            if (down)
                Select(int(i));
            else
                Store();
        });
        // Dragging changes only the arrangement in memory; the write waits for the release above,
        // so a long drag saves once.
        events->onDrag.Add([this, button](engine::GameObject*, glm::vec2 d) { OnFrameDrag(button, d); });
    }
    if (resizeCorner) {
        auto* events = engine::UIEventListener::Get(resizeCorner->gameObject());
        // The corner leaves the selection alone, because OnCornerDrag needs it to know which
        // button to resize.
        events->onPress.Add([this](engine::GameObject*, bool down) {
            if (!down) Store();
        });
        events->onDrag.Add([this](engine::GameObject*, glm::vec2 d) { OnCornerDrag(d); });
    }
    if (titleLabel)
        titleLabel->SetText(
            engine::TextFormat::Format(engine::Localization::Get("HudEdit_Title"), kLayoutNames[layout_]));
    Select(-1);
    Layer();
}

void HudLayoutEditor::Layer() {
    // The popup manager gave each of this popup's panels a depth of its own in the order of the
    // hierarchy; the preview's panels (the layouts' made since) take the HUD's own order between
    // the backdrop and the frames.
    if (!preview) return;
    const auto* own = GetComponent<engine::UIPanel>();
    // With an own depth of 10 and three preview panels, those get 11, 12 and 13 and the frame
    // panel gets 14.
    int depth = own ? own->depth + 1 : 1;
    std::vector<engine::UIPanel*> panels;
    preview->gameObject()->GetComponentsInChildren(panels, true);
    // Stable, so panels that share a depth keep the order in which they were collected.
    std::stable_sort(panels.begin(), panels.end(),
                     [](const engine::UIPanel* a, const engine::UIPanel* b) { return a->depth < b->depth; });
    for (engine::UIPanel* p : panels) p->depth = depth++;
    if (framePanel) framePanel->depth = depth;
}

// Null for a button that the preview lacks or currently hides; LateUpdate then hides its frame,
// and Move and OnCornerDrag do nothing.
engine::UIWidget* HudLayoutEditor::WidgetOf(Button button) const {
    engine::Transform* t = preview ? preview->ArrangedButton(button) : nullptr;
    if (!t || !t->gameObject()->activeInHierarchy()) return nullptr;
    // The stick's widget is its touch zone; a skill button's is the face inside it.
    if (auto* w = t->gameObject()->GetComponent<engine::UIWidget>()) return w;
    return t->gameObject()->GetComponentInChildren<engine::UIWidget>();
}

// Marks the arrangement as unsaved even if the preview has no such button, since the entry itself
// has already changed.
void HudLayoutEditor::Apply(Button button) {
    if (engine::Transform* t = preview ? preview->ArrangedButton(button) : nullptr)
        ArrangedPlace::Arrange(*t->gameObject(), arrangement_[button]);
    stored_ = false;
}

void HudLayoutEditor::Move(Button button, glm::vec2 delta) {
    const engine::UIRoot* root = Root();
    engine::UIWidget* widget = WidgetOf(button);
    if (!root || !widget) return;
    const glm::vec2 at = root->ScreenToUI(Centre(widget->ScreenRect(*root)));
    // UI coordinates have their origin at the screen's centre, so half the size in each direction
    // is the limit for the button's centre.
    const glm::vec2 half(root->uiWidth() * 0.5f, root->uiHeight() * 0.5f);
    const glm::vec2 to = glm::clamp(at + delta, -half, half);
    glm::vec2& offset = arrangement_[button].offset;
    // Adds the distance really travelled, not delta. With a half width of 640, a button at 600
    // dragged by 100 stops at 640 and its offset grows by 40; adding all 100 would store an offset
    // beyond the edge.
    offset =
        glm::clamp(offset + (to - at), glm::vec2(-HudArrangement::kMaxOffset), glm::vec2(HudArrangement::kMaxOffset));
    Apply(button);
}

void HudLayoutEditor::Resize(Button button, float factor) {
    float& scale = arrangement_[button].scale;
    scale = std::clamp(scale * factor, HudArrangement::kMinScale, HudArrangement::kMaxScale);
    Apply(button);
}

void HudLayoutEditor::OnFrameDrag(Button button, glm::vec2 pixels) {
    // Drags arrive in screen pixels while offsets are in UI units: at an adjustment of 0.5, 20
    // pixels move the button by 10.
    if (const engine::UIRoot* root = Root()) Move(button, pixels * root->pixelSizeAdjustment());
}

void HudLayoutEditor::OnCornerDrag(glm::vec2 pixels) {
    if (selected_ < 0) return;
    const auto button = Button(selected_);
    engine::UIWidget* widget = WidgetOf(button);
    if (!widget) return;
    // The corner sits top right: out and up grows the button, in proportion to its size.
    const engine::UIRect r = widget->ScreenRect();
    // At least one pixel, so that an empty widget does not cause a division by zero.
    const float size = std::max(1.0f, std::max(r.width, r.height));
    // On a 200 by 100 widget a drag of (15, 5) gives 1 + 20 / 200 = 1.1. A long inward drag would
    // turn the factor negative, so it stops at 0.1.
    Resize(button, std::max(0.1f, 1.0f + (pixels.x + pixels.y) / size));
}

void HudLayoutEditor::Select(int button) {
    // Every index out of range becomes -1, so a check of the sign is enough before selected_ is
    // used as an index.
    selected_ = button >= 0 && size_t(button) < kButtons ? button : -1;
    for (size_t i = 0; i < kButtons; ++i)
        if (frames[i]) frames[i]->color = int(i) == selected_ ? selectedColor : frameColor;
}

void HudLayoutEditor::OnClickReset() {
    arrangement_ = HudArrangement{};
    // Besides moving the preview's buttons back, Apply clears stored_; without it the Store below
    // would return at once.
    for (size_t i = 0; i < kButtons; ++i) Apply(Button(i));
    Store();
}

void HudLayoutEditor::Store() {
    if (stored_) return;
    // layout_ is read once in Start, so the result goes to the layout being edited even if the
    // chosen one changes meanwhile.
    HudArrangement::Store(layout_, arrangement_);
    engine::PlayerPrefs::Save();
    stored_ = true;
}

void HudLayoutEditor::OnClickDone() { PopupManager::Close(gameObject()); }

void HudLayoutEditor::OnDestroy() {
    // Catches a drag that never got its release. It comes before the running HUD is told, as that
    // call passes no arrangement along.
    Store();
    // A battle under the options takes the new arrangement at once.
    PVEBattleManager* bm = PVEBattleManager::instance();
    if (InGameUIBase* hud = bm ? InGameUIBase::Of(bm->inGameUIBase.Get()) : nullptr; hud && hud != preview)
        hud->ApplyHudArrangement();
}

void HudLayoutEditor::LateUpdate() {
    // Each frame covers its button's widget as it stands; the corner sits on the selected one.
    const engine::UIRoot* root = Root();
    if (!root) return;
    const float unit = root->pixelSizeAdjustment();
    for (size_t i = 0; i < kButtons; ++i) {
        engine::UIWidget* frame = frames[i];
        if (!frame) continue;
        engine::UIWidget* widget = WidgetOf(Button(i));
        // Switches the frame only when its state differs, not on every frame drawn.
        if (frame->gameObject()->activeSelf() != (widget != nullptr)) frame->gameObject()->SetActive(widget != nullptr);
        if (!widget) continue;
        const engine::UIRect r = widget->ScreenRect(*root);
        frame->transform()->SetPosition(root->UIToWorld(root->ScreenToUI(Centre(r))));
        // The rectangle is in screen pixels and the frame's size in UI units: 300 pixels at 0.5
        // make a width of 150.
        frame->width = int(r.width * unit);
        frame->height = int(r.height * unit);
        if (int(i) == selected_ && resizeCorner)
            resizeCorner->transform()->SetPosition(root->UIToWorld(root->ScreenToUI({r.x + r.width, r.y + r.height})));
    }
    if (resizeCorner) {
        // Has to follow the loop, which has just decided whether the selected button's frame is
        // showing.
        const bool show =
            selected_ >= 0 && frames[size_t(selected_)] && frames[size_t(selected_)]->gameObject()->activeSelf();
        if (resizeCorner->gameObject()->activeSelf() != show) resizeCorner->gameObject()->SetActive(show);
    }
}

}  // namespace game
