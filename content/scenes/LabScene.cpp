/*
 * Builds the laboratory screen entirely in code and registers it under three scene names that
 * differ only in the page shown first. BuildLab creates the UI root, the balance bar, the tabs,
 * three pages and their upgrade popups, and hands each lab component the labels, buttons and
 * popups it works with. The small helpers at the top make tinted plates, shrinking labels, buttons
 * and scroll lists, and the page and popup builders are composed from them. One SaveLabData is
 * shared by the bar, the labs and all the popups. Click handlers hold checked references, so a
 * click whose target is gone does nothing.
 */
#include "content/scenes/LabScene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/kit/Objects.h"
#include "content/kit/Templates.h"
#include "content/kit/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UITable.h"
#include "game/lab/LabForSkill.h"
#include "game/lab/LabForUser.h"
#include "game/lab/LabForWeapon.h"
#include "game/lab/PlayerUpgradePopup.h"
#include "game/lab/PopupReduceRemainingTime.h"
#include "game/lab/SaveLabData.h"
#include "game/lab/SkillUpgradePopup.h"
#include "game/lab/UpgradePopup.h"
#include "game/lab/WeaponItem.h"
#include "game/popups/PopupManager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UILabel;
using engine::UISprite;

// One palette for the whole scene. kTabOn also colours the grade tag on the player cards, so
// changing it affects more than the tabs.
constexpr glm::vec4 kBackground{0.10f, 0.12f, 0.16f, 1}, kCard{0.19f, 0.22f, 0.28f, 1}, kPanel{0.15f, 0.17f, 0.22f, 1},
    kBar{0.06f, 0.07f, 0.10f, 1}, kTimer{0.55f, 0.20f, 0.20f, 1}, kMuted{0.70f, 0.75f, 0.82f, 1},
    kTabOn{0.96f, 0.62f, 0.22f, 1}, kTabOff{0.55f, 0.6f, 0.68f, 1};
// The weapon card is registered under this path and loaded by it again in BuildLab, so both must
// go through the same constant.
constexpr const char* kItemPath = "UI/Lab WeaponItem";

// Names and sizes of the pictures this scene draws from the common atlas. RegisterLabScene calls
// it before it registers any scene, so the names are known by the time a builder uses them.
void DefineSprites() {
    const char* a = kit::kCommonAtlas;
    for (const char* icon : {"icon_cash", "VORNSTONE", "RewardBox", "icon_hp", "icon_leech", "icon_movespeed",
                             "icon_fist", "icon_rocket", "icon_stimpack", "icon_kick", "icon_timer", "lock"})
        kit::DefineSprite(a, icon, 96, 96);
    for (const char* weapon : {"Kestrel", "Harrow", "Hornet", "Wasp", "Breaker", "Longview", "Fist", "RocketLauncher"})
        kit::DefineSprite(a, weapon, 192, 96);
    for (const char* glyph : {"tab_weapon", "tab_stat", "tab_skill", "tab_box"}) kit::DefineSprite(a, glyph, 64, 64);
    // The sprites given a fifth argument (tab, button and popup_frame) are the ones drawn below
    // without Type::Simple and at many different sizes. Those drawn as Simple leave it out.
    kit::DefineSprite(a, "tab", 96, 96, 24);
    kit::DefineSprite(a, "button", 64, 64, 16);
    kit::DefineSprite(a, "button_close", 64, 64);
    kit::DefineSprite(a, "popup_frame", 64, 64, 20);
    kit::DefineSprite(a, "popup_dim", 16, 16);
}

// A flat rectangle: the popup_dim sprite stretched to the size as a Simple sprite and tinted.
// Backgrounds, rows and price bars are made this way, so they need no pictures of their own.
UISprite* Plate(GameObject& parent, std::string name, glm::vec2 at, glm::ivec2 size, glm::vec4 color, int depth) {
    UISprite* s = kit::Sprite(parent, std::move(name), "popup_dim", at, size, depth, UISprite::Type::Simple);
    s->color = color;
    return s;
}

// Icons are square, so one number gives both width and height.
UISprite* Icon(GameObject& parent, std::string name, const char* sprite, glm::vec2 at, int size, int depth) {
    return kit::Sprite(parent, std::move(name), sprite, at, {size, size}, depth, UISprite::Type::Simple);
}

// A label that shrinks its text into a fixed box: long translations still fit.
UILabel* Fitted(GameObject& parent, std::string name, glm::vec2 at, glm::ivec2 box, int fontSize, int depth,
                engine::UIAlignment align = engine::UIAlignment::Center) {
    // kit::Label takes only a width. The height set below completes the box that ShrinkContent
    // fits the text into.
    UILabel* l = kit::Label(parent, std::move(name), at, box.x, fontSize, depth);
    l->overflowMethod = UILabel::Overflow::ShrinkContent;
    l->height = box.y;
    l->alignment = align;
    return l;
}

engine::UIButton* Clickable(GameObject& go, std::function<void()> onClick) {
    auto* button = go.AddComponent<engine::UIButton>();
    // An empty function is not added, because calling an empty std::function throws. The object
    // still becomes a button, and its owner can add a handler later, as WireUpgradeButtons does.
    if (onClick) button->onClick.Add(std::move(onClick));
    return button;
}

// A standard button of any size whose label shows a key's text (or none).
engine::UIButton* Push(GameObject& parent, std::string name, glm::vec2 at, glm::ivec2 size, const char* key, int depth,
                       std::function<void()> onClick = {}) {
    UISprite* s = kit::Sprite(parent, std::move(name), "button", at, size, depth);
    // The label is a child named "Label", one depth above the button's sprite and 16 units
    // narrower than it. PopupFrameFor looks it up by that name and the balance bar finds it by its
    // type, so keep both when changing this.
    UILabel* label = Fitted(*s->gameObject(), "Label", {0, 0}, {size.x - 16, 30}, 24, depth + 1);
    // Without a key the label is still created but gets no text here. The weapon card's price
    // button and the "+" buttons rely on that and have their text filled in by other code.
    if (key) kit::Localized(label, key);
    return Clickable(*s->gameObject(), std::move(onClick));
}

// A running timer's badge: the clock, the time left; tapping it offers to shorten the wait.
UILabel* TimerBadge(GameObject& parent, glm::vec2 at, int width, std::function<void()> onClick) {
    UISprite* badge = kit::Sprite(parent, "Timer", "button", at, {width, 48}, 6);
    badge->color = kTimer;
    Clickable(*badge->gameObject(), std::move(onClick));
    // Offsets are from the badge's centre. For a width of 168 the clock sits at -84 + 26 = -58,
    // and the time gets a box of 168 - 60 = 108, shifted 18 to the right to clear the clock.
    Icon(*badge->gameObject(), "Clock", "icon_timer", {-float(width) * 0.5f + 26, 0}, 36, 7);
    UILabel* time = Fitted(*badge->gameObject(), "Time", {18, 0}, {width - 60, 36}, 24, 7);
    // The badge starts hidden and the caller receives only the time label inside it. Showing a
    // running timer therefore means activating the label's parent, not just the label.
    badge->gameObject()->SetActive(false);
    return time;
}

// A page's list: a clipping panel that scrolls sideways over a one-row table of cards.
engine::UITable* ScrollList(GameObject& page, glm::vec2 centre, glm::ivec2 size, engine::UIScrollView** view) {
    GameObject* go = kit::Child(page, "Scroll View", {centre, 0});
    auto* panel = go->AddComponent<engine::UIPanel>();
    panel->depth = 2;
    panel->clipping = engine::UIPanel::Clipping::SoftClip;
    // The clip region is centred on the scroll view's own origin, so the visible window is size.x
    // by size.y around the given centre.
    panel->baseClipRegion = {0, 0, float(size.x), float(size.y)};
    auto* scroll = go->AddComponent<engine::UIScrollView>();
    scroll->movement = engine::UIScrollView::Movement::Horizontal;
    *view = scroll;
    // The table starts at the window's top-left corner: a 1080 by 560 list puts it at (-540, 280).
    // The cards hang from their own top-left corners, so the first one lines up with the window's
    // edge.
    GameObject* grid = kit::Child(*go, "Table", {-float(size.x) * 0.5f, float(size.y) * 0.5f, 0});
    auto* table = grid->AddComponent<engine::UITable>();
    table->padding = {8, 0};
    return table;
}

UISprite* Card(GameObject& parent, std::string name, glm::ivec2 size) {
    UISprite* card = kit::Sprite(parent, std::move(name), "popup_frame", {0, 0}, size, 1);
    card->color = kCard;
    // With this pivot the card's children are placed from its top-left corner, x to the right and
    // y downwards as negative numbers. The card builders' coordinates all depend on it.
    card->pivot = engine::UIPivot::TopLeft;
    // The card itself has to receive touches, so that a drag begun anywhere on it reaches the
    // UIDragScrollView added below and moves the list.
    card->raycastTarget = true;
    card->gameObject()->AddComponent<engine::UIDragScrollView>();
    return card;
}

// One weapon card of the list; its parts are placed from the card's top-left corner.
void BuildWeaponItem(GameObject& root) {
    constexpr int w = 196, h = 440;
    UISprite* card = Card(root, "Card", {w, h});
    GameObject& c = *card->gameObject();
    auto* item = root.AddComponent<game::WeaponItem>();
    const float mid = w * 0.5f;
    Plate(c, "ThumbBack", {mid, -96}, {w - 20, 120}, kPanel, 2);
    item->thumb = kit::Sprite(c, "Thumb", "Kestrel", {mid, -96}, {176, 88}, 3, UISprite::Type::Simple);
    item->weaponName = Fitted(c, "Name", {mid, -28}, {w - 20, 34}, 28, 3);
    item->rating = Fitted(c, "Grade", {mid, -178}, {w - 20, 30}, 24, 3);
    item->rating->color = kMuted;
    // Buy and Equip fill the same rectangle, so they are alternatives: with both active, one would
    // cover the other.
    item->buyButton = Push(c, "Buy", {mid, -250}, {w - 28, 60}, nullptr, 3);  // shows the price
    Icon(*item->buyButton->gameObject(), "Gold", "icon_cash", {-62, 0}, 36, 5);
    item->equipButton = Push(c, "Equip", {mid, -250}, {w - 28, 60}, "Equip", 3);
    item->upgradeButton = Push(c, "Upgrade", {mid, -322}, {w - 28, 60}, "Upgrade", 3);
    // The empty handler gives the badge a button without an action. On the player and skill cards
    // the same badge is given a handler that calls the lab.
    item->upgradeRemainingTime = TimerBadge(c, {mid, -392}, w - 28, {});
}

// The equipped weapon's panel beside the list.
void BuildEquippedPanel(GameObject& page, game::LabForWeapon& lab) {
    UISprite* panel = kit::Sprite(page, "Equipped", "popup_frame", {-330, -30}, {280, 560}, 1);
    panel->color = kPanel;
    GameObject& p = *panel->gameObject();
    lab.itemName = Fitted(p, "Name", {0, 240}, {250, 40}, 32, 3);
    lab.itemRating = Fitted(p, "Grade", {0, 200}, {250, 30}, 24, 3);
    lab.itemRating->color = kMuted;
    static constexpr const char* kStatKeys[] = {"Damage", "Lab_Rpm", "Lab_Spread", "Lab_Mobility", "Ammo"};
    // Five rows 44 apart, from y = 140 down to -36. The index ties each caption to its slot in
    // statusArr, so the order of kStatKeys decides which number stands beside which name.
    // BuildWeaponPopup repeats the same key order and must be changed along with it.
    for (int i = 0; i < 5; ++i) {
        const float y = 140 - 44.0f * float(i);
        Plate(p, "Row" + std::to_string(i), {0, y}, {250, 38}, kCard, 2);
        kit::Localized(Fitted(p, "StatName" + std::to_string(i), {-45, y}, {150, 30}, 22, 3, engine::UIAlignment::Left),
                       kStatKeys[i]);
        lab.statusArr[size_t(i)] =
            Fitted(p, "Stat" + std::to_string(i), {77, y}, {90, 30}, 24, 3, engine::UIAlignment::Right);
    }
    UILabel* explain = kit::Label(p, "Explain", {0, -180}, 240, 22, 3);
    explain->overflowMethod = UILabel::Overflow::ShrinkContent;
    explain->height = 190;
    explain->color = kMuted;
    lab.expalin = explain;
}

// The frame's two upgrade buttons act on the popup that owns them.
template <class P>
void WireUpgradeButtons(P& popup) {
    // P is the concrete popup class, so Upgrade and MaxUpgrade are looked up on that class and not
    // on LabPopup. Call this only after PopupFrameFor, which creates the two buttons it
    // dereferences.
    popup.upgradeButton->onClick.Add([ref = engine::Ref<P>(&popup)] {
        if (ref) ref->Upgrade();
    });
    popup.maxUpgradeButton->onClick.Add([ref = engine::Ref<P>(&popup)] {
        if (ref) ref->MaxUpgrade();
    });
}

// The upgrade popups share a frame: picture and name on the left, stats on the right, the
// price and the two upgrade buttons below.
GameObject* PopupFrameFor(GameObject& root, game::LabPopup& popup) {
    constexpr int w = 780, h = 520;
    GameObject* centre = kit::PopupFrame(root, w, h);
    // kit::PopupFrame must run first: the panel fetched here is used without a null check.
    root.GetComponent<engine::UIPanel>()->depth = 8;  // under the message boxes it opens
    Plate(*centre, "ThumbBack", {-200, 90}, {300, 200}, kPanel, 2);
    popup.itemThumb = kit::Sprite(*centre, "Thumb", "icon_hp", {-200, 100}, {160, 160}, 3, UISprite::Type::Simple);
    popup.itemName = Fitted(*centre, "Name", {-200, 215}, {320, 40}, 32, 3);
    popup.itemRating = Fitted(*centre, "Grade", {-200, -30}, {300, 30}, 26, 3);
    Plate(*centre, "PriceBack", {-200, -90}, {300, 56}, kBar, 2);
    Icon(*centre, "Gold", "icon_cash", {-310, -90}, 44, 3);
    popup.upgradePrice = Fitted(*centre, "Price", {-180, -90}, {220, 40}, 28, 3);
    popup.upgradeButton = Push(*centre, "Upgrade", {-110, -195}, {230, 72}, "Upgrade", 3);
    popup.maxUpgradeButton = Push(*centre, "MaxUpgrade", {150, -195}, {230, 72}, "MaxUpgrade", 3);
    Icon(*popup.maxUpgradeButton->gameObject(), "Stone", "VORNSTONE", {-80, 0}, 40, 5);
    // "Max" on top, what it takes below, right of the stone.
    GameObject* maxButton = popup.maxUpgradeButton->gameObject();
    // Push centres its label, so it is moved up and to the right here to make room for the stone
    // on the left and the price below. The label is found by the name Push gave it.
    if (engine::Transform* label = maxButton->transform()->Find("Label")) label->localPosition = {18, 13, 0};
    popup.maxUpgradePrice = Fitted(*maxButton, "Price", {18, -16}, {170, 24}, 20, 4);
    UISprite* close = kit::Sprite(*centre, "ButtonClose", "button_close", {w * 0.5f - 20, h * 0.5f - 20}, {72, 72}, 4,
                                  UISprite::Type::Simple);
    // Closing goes through the LabPopup base, so one handler serves all three kinds of popup.
    Clickable(*close->gameObject(), [ref = engine::Ref<game::LabPopup>(&popup)] {
        if (ref) ref->Close();
    });
    return centre;
}

// Creates the popup's object directly under the UI root, not under a page. Switching pages
// deactivates the page objects, and a popup below one of them would vanish with it.
template <class Popup>
Popup* AddPopup(GameObject& uiRoot, const char* name) {
    GameObject* go = kit::Child(uiRoot, name);
    return go->AddComponent<Popup>();
}

game::UpgradePopup* BuildWeaponPopup(GameObject& uiRoot) {
    auto* popup = AddPopup<game::UpgradePopup>(uiRoot, "UpgradePopup");
    GameObject* centre = PopupFrameFor(*popup->gameObject(), *popup);
    WireUpgradeButtons(*popup);
    // The shared frame makes a square 160 by 160 picture. Weapon pictures are defined as 192 by
    // 96, so the box becomes 240 by 120 to keep their two-to-one shape.
    popup->itemThumb->width = 240;
    popup->itemThumb->height = 120;
    static constexpr const char* kStatKeys[] = {"Damage", "Lab_Rpm", "Lab_Spread", "Lab_Mobility", "Ammo"};
    for (int i = 0; i < 5; ++i) {
        const float y = 170 - 50.0f * float(i);
        Plate(*centre, "Row" + std::to_string(i), {170, y}, {380, 42}, kPanel, 2);
        kit::Localized(Fitted(*centre, "StatName" + std::to_string(i), {70, y}, {170, 32}, 22, 3,
                              engine::UIAlignment::Left),
                       kStatKeys[i]);
        popup->statusArr[size_t(i)] = Fitted(*centre, "Stat" + std::to_string(i), {260, y}, {190, 32}, 24, 3);
    }
    // Popups are built fully and then hidden. The lab that receives the pointer has to activate
    // the object to show it.
    popup->gameObject()->SetActive(false);
    return popup;
}

game::PlayerUpgradePopup* BuildPlayerPopup(GameObject& uiRoot) {
    auto* popup = AddPopup<game::PlayerUpgradePopup>(uiRoot, "PlayerUpgradePopup");
    GameObject* centre = PopupFrameFor(*popup->gameObject(), *popup);
    WireUpgradeButtons(*popup);
    Plate(*centre, "StatBack", {170, 150}, {380, 70}, kPanel, 2);
    // Here statusArr is a single label, since a player stat has one value. The weapon and skill
    // popups use a field of the same name as an array of rows.
    popup->statusArr = Fitted(*centre, "Stat", {170, 150}, {360, 50}, 32, 3);
    UILabel* explain = kit::Label(*centre, "Explain", {170, 40}, 360, 24, 3);
    explain->overflowMethod = UILabel::Overflow::ShrinkContent;
    explain->height = 120;
    explain->color = kMuted;
    popup->explain = explain;
    popup->gameObject()->SetActive(false);
    return popup;
}

game::SkillUpgradePopup* BuildSkillPopup(GameObject& uiRoot) {
    auto* popup = AddPopup<game::SkillUpgradePopup>(uiRoot, "SkillUpgradePopup");
    GameObject* centre = PopupFrameFor(*popup->gameObject(), *popup);
    WireUpgradeButtons(*popup);
    // Four rows 56 apart, at y = 170, 114, 58 and 2. Unlike in the weapon popup, the names are
    // handed over as labels too and get no key here, so the popup must fill both columns.
    for (int i = 0; i < 4; ++i) {
        const float y = 170 - 56.0f * float(i);
        GameObject* row = kit::Child(*centre, "Row" + std::to_string(i), {170, y, 0});
        Plate(*row, "Back", {0, 0}, {380, 46}, kPanel, 2);
        popup->statusNameArr[size_t(i)] = Fitted(*row, "Name", {-90, 0}, {180, 34}, 22, 3, engine::UIAlignment::Left);
        popup->statusArr[size_t(i)] = Fitted(*row, "Value", {95, 0}, {180, 34}, 24, 3);
    }
    popup->gameObject()->SetActive(false);
    return popup;
}

// Player stats: a card per stat with its grade, value, next price, upgrade button and timer.
void BuildPlayerPage(GameObject& page, game::LabForUser& lab) {
    engine::UIScrollView* view = nullptr;
    engine::UITable* table = ScrollList(page, {70, -30}, {1080, 560}, &view);
    static constexpr const char* kIcons[] = {"icon_hp", "icon_leech", "icon_movespeed", "icon_fist"};
    static constexpr const char* kNames[] = {"Life", "LifeSteal", "MovementSpeed", "Fist"};
    // The index picks the icon, the name, the slots in the lab's arrays and the number passed to
    // ViewAdsForUpgrade, so all of them must keep one order. kCount must not exceed the four
    // entries in kIcons and kNames.
    for (int i = 0; i < game::LabForUser::kCount; ++i) {
        constexpr int w = 256, h = 540;
        GameObject* root = kit::Child(*table->gameObject(), std::to_string(i));
        GameObject& c = *Card(*root, "Card", {w, h})->gameObject();
        const float mid = w * 0.5f;
        Plate(c, "IconBack", {mid, -120}, {w - 24, 150}, kPanel, 2);
        Icon(c, "Icon", kIcons[i], {mid, -120}, 120, 3);
        kit::Localized(Fitted(c, "Name", {mid, -28}, {w - 24, 36}, 28, 3), kNames[i]);
        // The grade on a tag in the picture's corner.
        Plate(c, "GradeTag", {w - 50.0f, -70}, {64, 40}, kTabOn, 3);
        lab.nowLevels[size_t(i)] = Fitted(c, "Grade", {w - 50.0f, -70}, {56, 30}, 26, 4);
        kit::Localized(Fitted(c, "GradeName", {mid - 40, -220}, {120, 30}, 22, 3, engine::UIAlignment::Left),
                       "Lab_Grade");
        lab.stats[size_t(i)] = Fitted(c, "Value", {mid, -262}, {w - 24, 44}, 34, 3);
        Plate(c, "PriceBack", {mid, -330}, {w - 24, 52}, kBar, 2);
        Icon(c, "Gold", "icon_cash", {34, -330}, 40, 3);
        lab.costs[size_t(i)] = Fitted(c, "Price", {mid + 18, -330}, {w - 90, 40}, 28, 3);
        lab.upgradeButtons[size_t(i)] = Push(c, "Upgrade", {mid, -410}, {w - 36, 68}, "Upgrade", 3);
        lab.upgradeRemainingTimes[size_t(i)] =
            TimerBadge(c, {mid, -490}, w - 36, [ref = engine::Ref<game::LabForUser>(&lab), i] {
                if (ref) ref->ViewAdsForUpgrade(i);
            });
    }
    // The table lays its cards out only after all of them exist; until then each sits at the
    // table's origin.
    table->Reposition();
}

// Skills: the rocket, the stim pack and the kick with grade, stats, upgrade and equip.
void BuildSkillPage(GameObject& page, game::LabForSkill& lab) {
    engine::UIScrollView* view = nullptr;
    engine::UITable* table = ScrollList(page, {70, -30}, {1080, 560}, &view);
    static constexpr const char* kIcons[] = {"icon_rocket", "icon_stimpack", "icon_kick"};
    static constexpr const char* kNames[] = {"Rocket", "Stimpack", "Kick"};
    for (int i = 0; i < game::LabForSkill::kCount; ++i) {
        constexpr int w = 340, h = 540;
        GameObject* root = kit::Child(*table->gameObject(), std::to_string(i));
        GameObject& c = *Card(*root, "Card", {w, h})->gameObject();
        const float mid = w * 0.5f;
        // Two index schemes meet here. The name, grade and stats labels are stored at
        // LabelIndex(i), while the buttons and timers are stored at i itself. Mixing them up would
        // write one skill's text onto another's card.
        const size_t at = size_t(game::LabForSkill::LabelIndex(i));
        Plate(c, "IconBack", {mid, -110}, {w - 24, 130}, kPanel, 2);
        Icon(c, "Icon", kIcons[i], {mid, -110}, 110, 3);
        // The slot called explainLables holds the skill's name label; the longer text goes to
        // statusLables.
        lab.explainLables[at] = kit::Localized(Fitted(c, "Name", {mid, -28}, {w - 24, 36}, 28, 3), kNames[i]);
        lab.gradeLables[at] = Fitted(c, "Grade", {mid, -196}, {w - 24, 30}, 24, 3);
        lab.gradeLables[at]->color = kMuted;
        UILabel* status = kit::Label(c, "Stats", {mid, -270}, w - 40, 24, 3);
        status->overflowMethod = UILabel::Overflow::ShrinkContent;
        status->height = 120;
        lab.statusLables[at] = status;
        lab.upgradeButtons[size_t(i)] = Push(c, "Upgrade", {mid - 82, -400}, {w / 2 - 24, 64}, "Upgrade", 3);
        lab.equipButtons[size_t(i)] = Push(c, "Equip", {mid + 82, -400}, {w / 2 - 24, 64}, "Equip", 3);
        lab.upgradeRemainingTimes[size_t(i)] =
            TimerBadge(c, {mid, -480}, w - 36, [ref = engine::Ref<game::LabForSkill>(&lab), i] {
                if (ref) ref->OnClickReduceRemainingTime(i);
            });
    }
    table->Reposition();
}

// The balance bar: Gold, VornStone and lucky boxes, each with its video or opener button.
void BuildBalanceBar(GameObject& top, game::SaveLabData& balances) {
    auto ref = engine::Ref<game::SaveLabData>(&balances);
    // Draws one balance box and returns its value label. The text box is 96 narrower than the
    // back, leaving room for the icon on the left and the small button that overlaps the right
    // end. Gold, centred at -420 and 230 wide, ends at -305, and its button at -325 spans -347 to
    // -303.
    auto slot = [&](const char* name, float x, const char* icon, int width) {
        UISprite* back = kit::Sprite(top, name, "popup_frame", {x, -40}, {width, 56}, 1);
        back->color = kBar;
        Icon(*back->gameObject(), "Icon", icon, {-float(width) * 0.5f + 28, 0}, 48, 2);
        return Fitted(*back->gameObject(), "Value", {6, 0}, {width - 96, 40}, 28, 2, engine::UIAlignment::Right);
    };
    balances.nowExpLabel = slot("Gold", -420, "icon_cash", 230);
    balances.nowVornStoneLabel = slot("VornStone", -170, "VORNSTONE", 230);
    balances.nowLuckyBoxLabel = slot("LuckyBox", 60, "RewardBox", 170);
    auto plus = [&](const char* name, float x, std::function<void()> onClick) {
        // Push gets no key, so its label is looked up afterwards and given a literal "+", which
        // needs no translation.
        Push(top, name, {x, -40}, {44, 44}, nullptr, 3, std::move(onClick))
            ->gameObject()
            ->GetComponentInChildren<UILabel>()
            ->SetText("+");
    };
    plus("AdGold", -325, [ref] {
        if (ref) ref->ViewAdsForGold();
    });
    plus("AdVornStone", -75, [ref] {
        if (ref) ref->ViewAdsForVornstone();
    });
    plus("OpenBox", 125, [ref] {
        if (ref) ref->OpenLuckyBox();
    });
}

// The state behind the tabs, shared by the tab handlers and the pager. Index i means the same page
// in both arrays.
struct Pages {
    std::array<engine::Ref<GameObject>, 3> page;
    std::array<engine::Ref<UISprite>, 3> tab;
    // The pager steps from this value and wraps round: from page 0 a step of -1 gives (0 - 1 + 3)
    // % 3 = 2, the last page.
    int shown = 0;
    void Show(int which) {
        shown = which;
        for (int i = 0; i < 3; ++i) {
            // Empty references are skipped. Show does not check its range: a number outside 0 to 2
            // would hide every page.
            if (page[size_t(i)]) page[size_t(i)]->SetActive(i == which);
            if (tab[size_t(i)]) tab[size_t(i)]->color = i == which ? kTabOn : kTabOff;
        }
    }
};

void BuildDeveloperRow(GameObject& bottom, game::LabForWeapon& weapons, game::LabForUser& stats,
                       game::LabForSkill& skills) {
    // Checked references for the handlers below. The gold, VornStone and video entries all act
    // through the player stats lab, and the resets each act on their own lab.
    auto w = engine::Ref<game::LabForWeapon>(&weapons);
    auto u = engine::Ref<game::LabForUser>(&stats);
    auto s = engine::Ref<game::LabForSkill>(&skills);
    struct Entry {
        const char* key;
        std::function<void()> act;
    };
    const Entry entries[] = {{"Dev_ResetWeapons",
                              [w] {
                                  if (w) w->ResetData();
                              }},
                             {"Dev_ResetStats",
                              [u] {
                                  if (u) u->Reset();
                              }},
                             {"Dev_ResetSkills",
                              [s] {
                                  if (s) s->Reset();
                              }},
                             {"Dev_Gold",
                              [u] {
                                  if (u) u->GoldCheat();
                              }},
                             {"Dev_VornStone",
                              [u] {
                                  if (u) u->VornstoneCheat();
                              }},
                             {"Dev_Video", [u] {
                                  if (u) u->VideoCheat();
                              }}};
    // Six buttons of width 160 at steps of 170, from -500 to 350, which leaves a gap of 10 between
    // neighbours.
    float x = -500;
    for (const Entry& e : entries) {
        engine::UIButton* b = Push(bottom, e.key, {x, 30}, {160, 44}, e.key, 5, e.act);
        // Push puts the sprite and the button on the same object, so the sprite can be fetched
        // from the button's object and tinted.
        b->gameObject()->GetComponent<UISprite>()->color = {0.45f, 0.45f, 0.5f, 1};
        x += 170;
    }
}

void BuildLab(int firstPage) {
    GameObject* uiRoot = GameObject::Create("UI Root");
    uiRoot->AddComponent<engine::UIRoot>()->activeHeight = 720;
    uiRoot->AddComponent<engine::UIPanel>();
    kit::Child(*uiRoot, "PopupManager")->AddComponent<game::PopupManager>();
    Plate(*uiRoot, "Background", {0, 0}, {4096, 4096}, kBackground, 0);

    engine::BuildScope build;  // the labs wake up once every field below is set
    GameObject* top = kit::Anchor(*uiRoot, engine::UIAnchor::Side::Top);
    Plate(*top, "Bar", {0, -40}, {4096, 80}, kBar, 0);
    auto* balances = kit::Child(*uiRoot, "SaveLabData")->AddComponent<game::SaveLabData>();
    UISprite* back = kit::Sprite(*top, "Back", "button_close", {-590, -40}, {60, 60}, 3, UISprite::Type::Simple);
    // The back button only calls SaveData; this handler loads no scene itself.
    Clickable(*back->gameObject(), [ref = engine::Ref<game::SaveLabData>(balances)] {
        if (ref) ref->SaveData();
    });
    // Fitted returns a label placed by its centre. The left pivot makes -470 the title's left edge
    // instead, so a title of any length starts at the same place.
    kit::Localized(Fitted(*top, "Title", {-470, -40}, {300, 44}, 34, 2, engine::UIAlignment::Left), "Lab")->pivot =
        engine::UIPivot::Left;
    // Shifts the whole bar to the right, so the x values in BuildBalanceBar are relative to 460:
    // Gold at -420 lands 40 right of the screen's middle.
    GameObject* barRight = kit::Child(*top, "Balances", {460, 0, 0});
    BuildBalanceBar(*barRight, *balances);

    auto reduce = engine::Resources::Load<engine::Prefab>("UI/Popup ReduceRemainingTime");
    game::PopupReduceRemainingTime* reducePopup = nullptr;
    // If the prefab or its component is missing, reducePopup stays null, and all three labs are
    // handed that null below.
    if (reduce) {
        GameObject* go = reduce->Instantiate(uiRoot->transform());
        reducePopup = go->GetComponent<game::PopupReduceRemainingTime>();
        if (reducePopup) reducePopup->saveLabData = balances;
    }

    // The handlers outlive this function, so the state is held by shared_ptr and each handler
    // keeps its own copy of the pointer. A reference to a local would dangle on the first click.
    auto pages = std::make_shared<Pages>();
    static constexpr const char* kTabGlyphs[] = {"tab_weapon", "tab_stat", "tab_skill"};
    static constexpr const char* kTabKeys[] = {"Lab_Weapons", "Lab_Player", "Lab_Skills"};
    GameObject* left = kit::Anchor(*uiRoot, engine::UIAnchor::Side::Left);
    for (int i = 0; i < 3; ++i) {
        UISprite* tab = kit::Sprite(*left, kTabKeys[i], "tab", {70, 170 - 140.0f * float(i)}, {116, 124}, 2);
        Clickable(*tab->gameObject(), [pages, i] { pages->Show(i); });
        Icon(*tab->gameObject(), "Glyph", kTabGlyphs[i], {0, 14}, 64, 3);
        kit::Localized(Fitted(*tab->gameObject(), "Label", {0, -40}, {108, 28}, 20, 3), kTabKeys[i]);
        // The tabs are stored now and the pages further down, once they exist. The handlers see
        // both because they share one Pages object.
        pages->tab[size_t(i)] = engine::Ref<UISprite>(tab);
    }

    GameObject* weaponPage = kit::Child(*uiRoot, "Weapons");
    auto* weapons = weaponPage->AddComponent<game::LabForWeapon>();
    weapons->saveLabData = balances;
    weapons->popupReduceRemainingTime = reducePopup;
    // The lab receives the card prefab, the table and the scroll view, and no weapon cards are
    // made here. The other two pages build their cards in place instead.
    weapons->itemTemplate = engine::Resources::Load<engine::Prefab>(kItemPath);
    BuildEquippedPanel(*weaponPage, *weapons);
    weapons->table = ScrollList(*weaponPage, {210, -30}, {800, 560}, &weapons->scollView);
    weapons->upgradePopup = BuildWeaponPopup(*uiRoot);
    // Every popup needs the same balances object as its lab. BuildWeaponPopup and its siblings do
    // not set it, so it is assigned right after each one is built.
    weapons->upgradePopup->saveLabData = balances;

    GameObject* playerPage = kit::Child(*uiRoot, "Player");
    auto* stats = playerPage->AddComponent<game::LabForUser>();
    stats->saveLabData = balances;
    stats->popupReduceRemainingTime = reducePopup;
    BuildPlayerPage(*playerPage, *stats);
    stats->upgradePopup = BuildPlayerPopup(*uiRoot);
    stats->upgradePopup->saveLabData = balances;

    GameObject* skillPage = kit::Child(*uiRoot, "Skills");
    auto* skills = skillPage->AddComponent<game::LabForSkill>();
    skills->saveLabData = balances;
    skills->popupReduceRemainingTime = reducePopup;
    BuildSkillPage(*skillPage, *skills);
    skills->upgradePopup = BuildSkillPopup(*uiRoot);
    skills->upgradePopup->saveLabData = balances;

    // The flag is read while the scene is being built, so a change to it shows only when the scene
    // is built again.
    if (game::SaveLabData::developer)
        BuildDeveloperRow(*kit::Anchor(*uiRoot, engine::UIAnchor::Side::Bottom), *weapons, *stats, *skills);

    // The order must match kTabKeys and the page numbers RegisterLabScene passes: weapons 0,
    // player 1, skills 2.
    pages->page = {engine::Ref<GameObject>(weaponPage), engine::Ref<GameObject>(playerPage),
                   engine::Ref<GameObject>(skillPage)};
    // Runs after the pages are stored, since before that it would only recolour the tabs. It is
    // still inside the build scope, so the two other pages are already inactive when the scope
    // ends.
    pages->Show(firstPage);
    // Tab and the shoulders go round the tabs.
    engine::UINavigation::SetPager(uiRoot, [pages](int step) { pages->Show((pages->shown + step + 3) % 3); });
}

}  // namespace

// Sprites and the card template are set up at once, while the three lambdas run only when their
// scene is opened. The template has to be there by then, because BuildLab loads it by path.
void RegisterLabScene() {
    DefineSprites();
    kit::Template(kItemPath, BuildWeaponItem);
    engine::SceneManager::Register("Lab", [] { BuildLab(0); });
    engine::SceneManager::Register("LabPlayer", [] { BuildLab(1); });
    engine::SceneManager::Register("LabSkill", [] { BuildLab(2); });
}

}  // namespace content
