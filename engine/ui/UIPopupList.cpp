/*
 * Creates the drop-down when it opens and destroys it when it closes, so dropDown_ alone tells
 * whether the list is open. OnClick switches between Show and Close. Show builds a panel under the
 * UIRoot with a blocker, an optional background and a label per item, at depths 0, 1 and 2. A
 * press on the blocker only closes the list; a click on an item closes it and passes the item's
 * text to SetValue, which updates the label and fires onChange.
 */
#include "engine/ui/UIPopupList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace engine {

namespace {
// data() returns a reference, so the empty answer has to be an object that outlives the call.
const std::any kNoData;
constexpr int kDropDownDepthAbove = 100;
}  // namespace

void UIPopupList::Awake() {
    // Without this UITouchDispatcher::Raycast passes over the widget and no click arrives.
    if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
}

void UIPopupList::SetValue(std::string_view v) {
    if (v == value_) return;
    value_.assign(v);
    if (textLabel) textLabel->SetText(value_);
    // Put back after the signal, so a handler that sets another popup's value still finds this one
    // in current.
    UIPopupList* before = current;
    current = this;
    onChange();
    current = before;
}

// The first match wins: of two items with the same text, the second can never be reported, nor its
// data.
int UIPopupList::selectedIndex() const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == value_) return int(i);
    return -1;
}

const std::any& UIPopupList::data() const {
    int i = selectedIndex();
    return i >= 0 && size_t(i) < itemData.size() ? itemData[size_t(i)] : kNoData;
}

void UIPopupList::AddItem(std::string text, std::any data) {
    items.push_back(std::move(text));
    // items is public and may have been filled without data, so the data is first brought level.
    // With 3 items and 1 data entry, it grows to 3 and the new data lands at index 3.
    itemData.resize(items.size() - 1);
    itemData.push_back(std::move(data));
}

void UIPopupList::Clear() {
    items.clear();
    itemData.clear();
}

void UIPopupList::OnClick() {
    if (!enabled()) return;
    if (isOpen())
        Close();
    else
        Show();
}

void UIPopupList::OnDisable() { Close(); }

void UIPopupList::Show() {
    // A second Show rebuilds the list instead of leaving the first one behind with nothing
    // pointing to it.
    Close();
    UIRoot* root = GetComponentInParent<UIRoot>();
    if (!root || items.empty()) return;
    const UIPanel* own = GetComponentInParent<UIPanel>();
    const UIWidget* self = GetComponent<UIWidget>();

    GameObject* list = GameObject::Create("Drop-down List", root->transform());
    dropDown_ = list;
    auto* panel = list->AddComponent<UIPanel>();
    panel->depth = (own ? own->depth : 0) + kDropDownDepthAbove;

    // Everything outside the items closes the list.
    GameObject* blocker = GameObject::Create("Blocker", list->transform());
    auto* bw = blocker->AddComponent<UIWidget>();
    bw->width = int(root->uiWidth()) * 2 + 2;
    bw->height = root->activeHeight * 2 + 2;
    bw->depth = 0;
    Ref<UIPopupList> self_ref(this);
    UIEventListener::Get(blocker)->onPress.Add([self_ref](GameObject*, bool down) {
        if (down && self_ref) self_ref->Close();
    });

    // Items hang below the widget, the first one touching its bottom edge.
    glm::vec2 top{0};
    int w = 200;
    if (self) {
        glm::vec4 r = self->localRect();
        top = root->WorldToUI(transform()->TransformPoint({(r.x + r.z) * 0.5f, r.y, 0}));
        w = self->width;
    }
    // The background's sliced border frames the items: pad them off it, or the frame's edge
    // runs through the first and last text.
    const int pad = backgroundSprite.empty() ? 0 : std::max(4, itemHeight / 4);
    // Four items of height 30 get a pad of 30 / 4 = 7, which makes 4 * 30 + 14 = 134.
    int h = itemHeight * int(items.size()) + 2 * pad;
    if (!backgroundSprite.empty()) {
        GameObject* bg = GameObject::Create("Background", list->transform());
        bg->transform()->localPosition = {top.x, top.y - float(h) * 0.5f, 0};
        auto* s = bg->AddComponent<UISprite>();
        s->atlas = atlas;
        s->spriteName = backgroundSprite;
        s->type = UISprite::Type::Sliced;
        s->width = w;
        s->height = h;
        s->depth = 1;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        GameObject* item = GameObject::Create(items[i], list->transform());
        // The extra half row gives the row's middle: with pad 7 and height 30, the first item sits
        // 22 below top and the second 52.
        item->transform()->localPosition = {top.x, top.y - float(pad) - float(itemHeight) * (float(i) + 0.5f), 0};
        auto* label = item->AddComponent<UILabel>();
        label->overflowMethod = UILabel::Overflow::ClampContent;
        label->alignment = UIAlignment::Center;
        label->fontSize = fontSize;
        label->width = w;
        label->height = itemHeight;
        label->depth = 2;
        label->SetText(items[i]);
        // Copied, because items may change while the list is open.
        std::string text = items[i];
        UIEventListener::Get(item)->onClick.Add([self_ref, text](GameObject*) {
            if (!self_ref) return;
            // Closed before the value is set, so a list that an onChange handler opens again stays
            // open.
            self_ref->Close();
            self_ref->SetValue(text);
        });
        if (items[i] == value_) UINavigation::Prefer(item);  // keys and pads start on the value
    }
}

void UIPopupList::Close() {
    if (GameObject* go = dropDown_.Get()) {
        // Hidden first, so raycasts and drawing skip the panel from now on, whenever the
        // destruction takes effect.
        go->SetActive(false);
        Object::Destroy(go);
    }
    dropDown_.Reset();
}

const MessageTable* UIPopupList::Messages() const {
    static const MessageTable table = MessageTable::Of<UIPopupList>({{"OnClick", &UIPopupList::OnClick}});
    return &table;
}

}  // namespace engine
