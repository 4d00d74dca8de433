/*
 * Plays a scripted first session: a battle, a purchase and an upgrade in the lab, a second battle,
 * the language options, the credits and the quit. The constructor only builds the list of steps,
 * each with a condition, an action and a time limit; Frame walks it, one call per frame, until it
 * returns false. Clicks, held buttons and focus moves last longer than one call, so they are left
 * in members that later calls finish before the next step is tried. Steps, clicks and navigation
 * report trouble by setting failed_, which ends the run.
 */
#include "app/NewcomerPath.h"

#include <algorithm>
#include <cstdio>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputMap.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/render/Screen.h"
#include "engine/services/AdScreen.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UINavigation.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UIWidget.h"
#include "game/battle/BattleManager.h"
#include "game/battle/InGameResultPopup.h"
#include "game/battle/PVEBattleManager.h"
#include "game/controls/FPSCamera.h"
#include "game/controls/UIBalance.h"
#include "game/flow/MainMenu.h"
#include "game/flow/StageButton.h"
#include "game/lab/LabForWeapon.h"
#include "game/lab/SaveLabData.h"
#include "game/lab/UpgradePopup.h"
#include "game/lab/WeaponItem.h"
#include "game/persistence/BalanceManager.h"
#include "game/persistence/UserInfo.h"
#include "game/popups/PopupManager.h"
#include "game/common/GameUnit.h"

namespace torvane::app {

namespace {
// Calls of Frame let pass after each step, so the screen can answer the last input before the next
// condition is tested.
constexpr int kSettleFrames = 20;
constexpr int kBuyIndex = 1;   // the weapon after the starting one in the lab's list
constexpr int kNavEvery = 4;   // frames between the focus moves, as a person's taps come
constexpr int kNavMoves = 80;  // moves after which the focus is taken never to get there

bool InScene(std::string_view name) { return engine::SceneManager::GetActiveScene().name == name; }

bool Shown(engine::UIButton* button) { return button && button->gameObject()->activeInHierarchy(); }

game::MainMenu* ReadyMenu() {
    // Null here means "not yet": the steps that wait for the menu ask again each frame until
    // nothing covers it and its buttons are active.
    if (engine::AdScreen::current()) return nullptr;  // an advert covers the menu
    auto* menu = engine::FindObjectOfType<game::MainMenu>();
    if (!InScene("MainMenu") || !menu || !menu->isSetup || !menu->buttonParents->activeInHierarchy()) return nullptr;
    return menu->introLogo && menu->introLogo->activeInHierarchy() ? nullptr : menu;  // the intro still fades
}

bool Playing() {
    game::PVEBattleManager* bm = game::PVEBattleManager::instance();
    return InScene("Main") && bm && bm->onPlaying;
}

game::InGameResultPopup* ResultShown() {
    auto* popup = engine::FindObjectOfType<game::InGameResultPopup>();
    return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
}

game::WeaponItem* LabItem(int index) {
    auto* lab = engine::FindObjectOfType<game::LabForWeapon>();
    // Null while the lab or the entry is not there yet. Only the upper end is checked, so index
    // must not be negative.
    if (!InScene("Lab") || !lab || index >= int(lab->itemList.size())) return nullptr;
    return lab->itemList[size_t(index)].Get();
}

engine::UIButton* StageOneButton() {
    auto* menu = engine::FindObjectOfType<game::MainMenu>();
    if (!menu || !menu->selectStagePopup || !menu->selectStagePopup->activeInHierarchy()) return nullptr;
    std::vector<game::StageButton*> entries;
    menu->selectStagePopup->GetComponentsInChildren(entries);
    // The entry is found by the text it shows, not by its place in the list, and must have a
    // visible button.
    for (game::StageButton* entry : entries)
        if (entry->grade && entry->grade->text() == "1" && Shown(entry->button)) return entry->button;
    return nullptr;
}

// The nearest living monster's chest, for the view to turn to.
bool AimAtMonster() {
    game::FPSCamera* camera = game::FPSCamera::instance();
    if (!camera) return false;
    const glm::vec3 from = camera->transform()->position();
    game::GameUnit* best = nullptr;
    float nearest = 1e9f;
    for (game::GameUnit* u : game::GameUnit::gameUnits) {
        // Units with a negative id, the dead and the disabled are no targets.
        if (u->unitId < 0 || u->isDead() || !u->isActiveAndEnabled()) continue;
        const float d = glm::length(u->transform()->position() - from);
        if (d < nearest) {
            nearest = d;
            best = u;
        }
    }
    // Aims one unit above the monster's position. With no target the view stays as it was, and the
    // false tells Frame to stop firing.
    if (best) camera->LookAt(best->transform()->position() + glm::vec3(0.0f, 1.0f, 0.0f));
    return best != nullptr;
}

// Window coordinates of a point on the render target (whose y runs up).
void ToWindow(glm::vec2 p, int& x, int& y) {
    // With a 1920x1080 target in a 960x540 window, (480, 810) becomes (240, 135). Without a GL
    // window the render size is used, so only the y is turned over.
    int w = engine::Screen::width, h = engine::Screen::height;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(window, &w, &h);
    x = int(p.x * float(w) / float(std::max(engine::Screen::width, 1)));
    y = int((float(engine::Screen::height) - p.y) * float(h) / float(std::max(engine::Screen::height, 1)));
}

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // Set after either branch: windowID lies at the same place in SDL's motion and button events.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) e.button.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

void PushKeyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
    // Both events go out in the same frame, which suits a tap. A key that must stay down across a
    // frame uses PushKeyEvent and a queued release instead.
    PushKeyEvent(key, true);
    PushKeyEvent(key, false);
}

// Ends the run as a monster's overwhelming blow would.
void FelledByAMonster() {
    game::BattleManager* bm = game::BattleManager::instance();
    // Without a battle manager the player is null too, and the loop below does nothing. Otherwise
    // it stops as soon as the health is gone.
    game::GameUnit* player = bm ? bm->GetLocalGameUnit() : nullptr;
    // The first blow may only break a shield.
    for (int i = 0; i < 3 && player && player->health() > 0; ++i) bm->SetDamageToPlayer(-1, 0, 100000000);
}
}  // namespace

// Defined here, where SyntheticInput is a complete type, as destroying the unique_ptr in pad_
// needs.
NewcomerPath::~NewcomerPath() = default;

NewcomerPath::NewcomerPath(std::function<void(const std::string&)> capture, Hands hands)
    : capture_(std::move(capture)), hands_(hands) {
    if (hands_ == Hands::Gamepad) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        pad_ = std::make_unique<engine::SyntheticInput>(window ? SDL_GetWindowID(window) : 0);
        std::string error;
        // A constructor cannot return the error, so it is kept and the first call of Frame returns
        // false.
        if (!pad_->AttachGamepad(error, kPadVendor, kPadProduct)) failed_ = error;
    }
    // The name is looked up when the step acts, not now, when the button need not exist. Only the
    // pointer is captured, so pass string literals.
    auto menuButton = [this](const char* name) { return [this, name] { ClickNamed(name); }; };
    // Adds the same steps for both rounds. The round's name labels them, and also decides which
    // round takes the pictures and which one checks the weapon.
    auto battle = [this](const std::string& round) {
        Add(
            round + ": stage list", [] { return ReadyMenu() != nullptr; }, [this] { ClickNamed("ButtonPlay"); });
        Add(
            round + ": stage list shown", [] { return StageOneButton() != nullptr; },
            [this, round] {
                if (round == "first") capture_("stage-list");
            });
        Add(
            round + ": stage 1", [] { return StageOneButton() != nullptr; }, [this] { Click(StageOneButton()); });
        Add(
            round + ": battle", Playing,
            [this, round] {
                const std::string& inHand = game::BalanceManager::instance().originWeaponCode;
                fmt::print("newcomer: weapon in hand {}\n", inHand);
                std::fflush(stdout);
                // The first round only remembers the starting weapon. The second must hold the one
                // bought, and that has to differ from the first.
                if (round == "first") {
                    firstWeapon_ = inHand;
                } else if (inHand == firstWeapon_ || inHand != boughtWeapon_) {
                    failed_ = fmt::format("the weapon in hand is {}, not the one bought ({})", inHand, boughtWeapon_);
                }
                // From here Frame aims and fires on each call until the play step clears the flag.
                firing_ = true;
            },
            60.0);
        // Fire at the nearest monsters until one falls, then the monsters win.
        // The keyboard has no key to fire by default: its rockets and kicks play the stage a while.
        Add(
            round + ": play",
            [this] {
                // stepStarted_ is set by Frame when it first tries this step, so the settling
                // frames before it are not counted. Mouse and gamepad need a kill and more than 2
                // s; the keyboard may also go on after 8 s without one.
                const double played = engine::Time::realtimeSinceStartup - stepStarted_;
                return (game::BattleManager::killMonsterCountInTime > 0 && played > 2.0) ||
                       (hands_ == Hands::Keyboard && played > 8.0);
            },
            [this] {
                // Cleared first, so the next call of Frame does not press again what is let go
                // below.
                firing_ = false;
                fmt::print("newcomer: {} monsters killed\n", game::BattleManager::killMonsterCountInTime);
                if (mouse()) {
                    int x = 0, y = 0;
                    ToWindow({engine::Screen::width * 0.5f, engine::Screen::height * 0.5f}, x, y);
                    // The mouse button that Frame pressed goes up here, as Frame itself lets go
                    // only of the gamepad's trigger.
                    PushMouse(SDL_MOUSEBUTTONUP, x, y);
                } else if (pad_) {
                    pad_->PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
                }
                FelledByAMonster();
            });
        Add(
            round + ": result popup", [] { return ResultShown() != nullptr; },
            [this, round] {
                if (round == "first") capture_("result");
            },
            30.0);
        Add(
            round + ": back to the menu", [] { return ResultShown() != nullptr; },
            [this] { ClickNamed("MainMenuButton"); });
    };

    // The first step has no action: Frame skips an empty one, so this only waits for the intro to
    // be seen.
    Add(
        "intro",
        [] {
            engine::GameObject* intro = engine::GameObject::Find("IntroLogo");
            return InScene("MainMenu") && intro && intro->activeInHierarchy();
        },
        {}, 60.0);
    Add(
        "menu", [] { return ReadyMenu() != nullptr; },
        [this] {
            capture_("menu");
            if (pad_)
                fmt::print("newcomer: gamepad labels {}\n",
                           engine::InputMap::ConnectedPadLabels() == engine::InputMap::PadLabels::PlayStation
                               ? "PlayStation"
                               : "not PlayStation");
        });
    battle("first");
    Add(
        "lab", [] { return ReadyMenu() != nullptr; }, menuButton("ButtonLab"), 30.0);
    // The gold has to come before the purchase. Waiting for the lab's list entry shows that the
    // lab is there before its button is looked up.
    Add(
        "lab: Gold by the developer shortcut", [] { return LabItem(kBuyIndex) != nullptr; }, menuButton("Dev_Gold"));
    Add(
        "lab: buy", [] { return LabItem(kBuyIndex) && Shown(LabItem(kBuyIndex)->buyButton); },
        [this] { Click(LabItem(kBuyIndex)->buyButton); });
    Add(
        "lab: confirm the purchase", [] { return engine::GameObject::Find("ButtonOK") != nullptr; },
        [this] { ClickOK(); });
    // Same condition as the equip step, so it adds no wait of its own; it only takes a picture of
    // the focus for keyboard and gamepad.
    Add(
        "lab: the focus", [] { return LabItem(kBuyIndex) && Shown(LabItem(kBuyIndex)->equipButton); },
        [this] {
            if (!mouse()) capture_("lab-focus");
        });
    Add(
        "lab: equip", [] { return LabItem(kBuyIndex) && Shown(LabItem(kBuyIndex)->equipButton); },
        [this] { Click(LabItem(kBuyIndex)->equipButton); });
    Add(
        "lab: upgrade",
        [this] {
            // The condition also stores: it reads the equipped weapon on each try, and once that
            // differs from the first battle's weapon it is the one bought.
            boughtWeapon_ = game::UserInfo::instance().equippedWeapon();
            return boughtWeapon_ != firstWeapon_ && LabItem(kBuyIndex) && Shown(LabItem(kBuyIndex)->upgradeButton);
        },
        [this] { Click(LabItem(kBuyIndex)->upgradeButton); });
    Add(
        "lab: upgrade popup",
        [] {
            auto* lab = engine::FindObjectOfType<game::LabForWeapon>();
            return lab && lab->upgradePopup && Shown(lab->upgradePopup->upgradeButton);
        },
        [this] {
            auto* lab = engine::FindObjectOfType<game::LabForWeapon>();
            // Must be read before the click. The next step passes only when the balance is lower:
            // from 500, a reading of 500 waits on and 400 goes through.
            goldBeforeUpgrade_ = lab->saveLabData ? lab->saveLabData->NowExp() : 0;
            Click(lab->upgradePopup->upgradeButton);
        });
    Add(
        "lab: upgrade paid",
        [this] {
            auto* lab = engine::FindObjectOfType<game::LabForWeapon>();
            return lab && lab->saveLabData && lab->saveLabData->NowExp() < goldBeforeUpgrade_;
        },
        [this] {
            // The upgraded weapon is the next grade's code, still the one equipped.
            boughtWeapon_ = game::UserInfo::instance().equippedWeapon();
            fmt::print("newcomer: equipped {} after the upgrade\n", boughtWeapon_);
        });
    // Back leaves the upgrade popup, its messages and then the lab.
    Add(
        "lab: back to the menu", [] { return ReadyMenu() != nullptr; }, {}, 30.0);
    // Belongs to the step just added. It runs while the step waits, so back is pressed on frames
    // 29, 59, 89 and so on until the menu is ready.
    steps_.back().tick = [this](int frame) {
        if (frame % 30 == 29) Back();
    };
    battle("second");
    Add(
        "options", [] { return ReadyMenu() != nullptr; }, menuButton("ButtonOptions"));
    // Keys and the pad bring the focus to the language list and step it along its items.
    auto chooseLanguage = [this](const char* language) {
        return [this, language](int frame) {
            auto* options = engine::FindObjectOfType<game::UIBalance>();
            engine::UIPopupList* list = options ? options->selectLanguage : nullptr;
            // Acts on every 15th waiting frame (14, 29, 44), and stands back while a focus move is
            // under way. The mouse run sets the list's value directly in the step's action
            // instead.
            if (mouse() || !list || navigating() || frame % 15 != 14) return;
            if (engine::UINavigation::Focused() != list->gameObject()) {
                // The empty callback makes the arrival itself the end; without it NavigateFrame
                // would press the list.
                NavigateTo(list->gameObject(), [] {});
                return;
            }
            const auto& items = list->items;
            const auto want = std::find(items.begin(), items.end(), language) - items.begin();
            // 3 is right and 2 is left in NavKey's order. One item per turn: from item 0 to item 2
            // takes two presses to the right. The language must be in the list.
            if (want != list->selectedIndex()) NavKey(want > list->selectedIndex() ? 3 : 2);
        };
    };
    Add(
        "options: Korean",
        [] {
            auto* options = engine::FindObjectOfType<game::UIBalance>();
            return options && options->isOpen();
        },
        [this] {
            if (mouse()) engine::FindObjectOfType<game::UIBalance>()->selectLanguage->SetValue("Korean");
        });
    steps_.back().timeout = 30.0;
    Add(
        "options: English again", [] { return engine::Localization::language() == "Korean"; },
        [this] {
            if (mouse()) engine::FindObjectOfType<game::UIBalance>()->selectLanguage->SetValue("English");
        });
    // A tick runs while its step waits, so it must choose the language this step's condition waits
    // for, not the one its action sets.
    steps_.back().tick = chooseLanguage("Korean");
    Add(
        "options: closed", [] { return engine::Localization::language() == "English"; }, [this] { Back(); });
    steps_.back().tick = chooseLanguage("English");
    Add(
        "credits",
        [] {
            auto* options = engine::FindObjectOfType<game::UIBalance>();
            return ReadyMenu() && !(options && options->isOpen());
        },
        menuButton("ButtonCredits"));
    // Reaching the ending scene completes the path; the quit event is the one SDL sends when the
    // last window is closed.
    Add(
        "quit", [] { return InScene("Ending"); },
        [] {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        },
        30.0);
}

void NewcomerPath::Add(std::string name, std::function<bool()> ready, std::function<void()> act, double timeout) {
    // The empty braces are the tick, which few steps need; it is set afterwards through
    // steps_.back().
    steps_.push_back({std::move(name), std::move(ready), std::move(act), {}, timeout});
}

void NewcomerPath::Click(engine::UIButton* button) {
    // A null button is passed over quietly, since ClickNamed has already recorded the failure.
    if (!button) return;
    if (!mouse()) {
        // Keyboard and gamepad only note the target here; Frame moves the focus there over many
        // calls and then presses.
        NavigateTo(button->gameObject());
        return;
    }
    auto* widget = button->gameObject()->GetComponent<engine::UIWidget>();
    if (!widget) widget = button->gameObject()->GetComponentInChildren<engine::UIWidget>();
    if (!widget) {
        failed_ = fmt::format("the button {} has nothing drawn to click", button->gameObject()->name);
        return;
    }
    const engine::UIRect r = widget->ScreenRect();
    int x = 0, y = 0;
    ToWindow({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, x, y);
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    // The release waits for the next call of Frame, so the game gets a frame with the button down.
    releasePending_ = true;
    releaseX_ = x;
    releaseY_ = y;
}

void NewcomerPath::ClickNamed(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    engine::UIButton* button = go ? go->GetComponentInChildren<engine::UIButton>() : nullptr;
    if (!button) failed_ = fmt::format("no button \"{}\" on screen", name);
    Click(button);
}

void NewcomerPath::ClickOK() { ClickNamed("ButtonOK"); }

void NewcomerPath::Back() {
    // The mouse run has no pad either, so it goes back with Escape like the keyboard run.
    if (!pad_) {
        PushKey(SDLK_ESCAPE);
        return;
    }
    pad_->PadButton(SDL_CONTROLLER_BUTTON_B, true);
    releases_.push_back([this] { pad_->PadButton(SDL_CONTROLLER_BUTTON_B, false); });
}

void NewcomerPath::NavKey(int direction) {
    if (!pad_) {
        // Direction is 0 to 3 for up, down, left and right. The pad's table and the callers that
        // pass 2 or 3 rely on the same order.
        static constexpr SDL_Keycode kKeys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
        PushKey(kKeys[direction]);
        return;
    }
    static constexpr int kPad[] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                   SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    const int button = kPad[direction];
    pad_->PadButton(button, true);
    releases_.push_back([this, button] { pad_->PadButton(button, false); });
}

void NewcomerPath::NavigateTo(engine::GameObject* target, std::function<void()> focused) {
    navTarget_ = target;
    navPending_ = true;
    navFocused_ = std::move(focused);
    // Both limits and the wait start afresh, so a slow earlier target takes nothing from this one.
    navMoves_ = navWait_ = navTried_ = 0;
}

void NewcomerPath::NavigateFrame() {
    // Three calls in four end here, which gives the game time to move the focus before the next
    // look.
    if (++navWait_ < kNavEvery) return;
    navWait_ = 0;
    engine::GameObject* target = navTarget_.Get();
    // The target can be destroyed while the focus is on its way, so it is asked for again on each
    // turn.
    if (!target) {
        failed_ = "the button to reach went away";
        return;
    }
    auto* widget = target->GetComponent<engine::UIWidget>();
    if (!widget || !engine::UINavigation::Reachable(*widget)) {
        // A target that cannot be reached yet may still be opening. The 301st look gives up, which
        // at one look in four frames is about 1,200 frames.
        if (++navTried_ > 300) failed_ = fmt::format("{} never became reachable by the focus", target->name);
        return;
    }
    const std::optional<engine::UINavCommand> next = engine::UINavigation::Toward(target);
    if (!next) return;
    if (*next != engine::UINavCommand::PressDown) {
        // Counts moves, not looks: 80 are allowed and the 81st fails, which stops a focus that
        // goes round in circles.
        if (++navMoves_ > kNavMoves) {
            engine::GameObject* at = engine::UINavigation::Focused();
            failed_ = fmt::format("the focus never reached {} (it is on {})", target->name, at ? at->name : "nothing");
            return;
        }
        NavKey(int(*next));  // Up, Down, Left, Right in the keys' order
        return;
    }
    // Cleared before the callback runs, so the callback may start another navigation without
    // having it wiped here.
    navTarget_.Reset();
    navPending_ = false;
    // A callback takes the place of the press. Without one the target is pressed now and released
    // on the next call of Frame.
    if (auto then = std::exchange(navFocused_, {})) {
        then();
        return;
    }
    if (!pad_) {
        PushKeyEvent(SDLK_RETURN, true);
        releases_.push_back([] { PushKeyEvent(SDLK_RETURN, false); });
    } else {
        pad_->PadButton(SDL_CONTROLLER_BUTTON_A, true);
        releases_.push_back([this] { pad_->PadButton(SDL_CONTROLLER_BUTTON_A, false); });
    }
}

bool NewcomerPath::Frame() {
    if (!failed_.empty()) return false;
    // The list is emptied before it is run, so each release happens once and those added later in
    // this call wait for the next one.
    for (auto& release : std::exchange(releases_, {})) release();
    if (releasePending_) {
        releasePending_ = false;
        PushMouse(SDL_MOUSEBUTTONUP, int(releaseX_), int(releaseY_));
    }
    // The aim is renewed on each call because the monsters move, but the button or trigger is
    // pressed only when not held already.
    if (firing_ && AimAtMonster()) {
        if (mouse()) {
            int x = 0, y = 0;
            ToWindow({engine::Screen::width * 0.5f, engine::Screen::height * 0.5f}, x, y);
            if (!held_) PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        } else if (pad_) {
            if (!held_) pad_->PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
        } else if (waited_ % 30 == 0) {
            PushKey(SDLK_1);  // the rocket
            PushKey(SDLK_f);  // the kick
        }
        held_ = true;
    } else {
        if (held_ && pad_) pad_->PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
        held_ = false;
    }
    if (navigating()) {
        NavigateFrame();
        if (failed_.empty()) return true;
        // A step's action has already moved step_ on when the navigation it started fails, so the
        // name is taken from the step before; the max keeps the index from going below 0.
        fmt::print(stderr, "newcomer: FAILED at \"{}\": {}\n", steps_[std::max<size_t>(step_, 1) - 1].name, failed_);
        return false;
    }
    if (step_ >= steps_.size()) return false;
    if (settle_ > 0) {
        --settle_;
        return true;
    }
    Step& s = steps_[step_];
    const double now = engine::Time::realtimeSinceStartup;
    // A negative start means the step has not been tried yet. Navigation and settling return
    // earlier, so their time is not part of its limit.
    if (stepStarted_ < 0) {
        stepStarted_ = now;
        waited_ = 0;
    }
    // Runs before the condition is tested, and sees 0 on the first try.
    if (s.tick) s.tick(waited_);
    // The player closes an advert on screen, as its close button or the back key would.
    if (engine::AdScreen::current() && waited_ % 30 == 29) {
        fmt::print("newcomer: closing an advert\n");
        Back();
    }
    ++waited_;
    if (!s.ready()) {
        if (now - stepStarted_ > s.timeout) {
            failed_ = fmt::format("waited {:.0f} s", s.timeout);
            fmt::print(stderr, "newcomer: FAILED at \"{}\": {}\n", s.name, failed_);
            return false;
        }
        return true;
    }
    fmt::print("newcomer: {} ok\n", s.name);
    std::fflush(stdout);  // a sanitizer's report at exit would drop what is buffered
    if (s.act) s.act();
    // The action itself may have failed, for example on a button that is not there; the step then
    // does not count as passed.
    if (!failed_.empty()) {
        fmt::print(stderr, "newcomer: FAILED at \"{}\": {}\n", s.name, failed_);
        return false;
    }
    ++step_;
    stepStarted_ = -1.0;
    settle_ = kSettleFrames;
    // This call still returns true. The next one finds no step left and returns false before it
    // looks at the settling frames.
    if (step_ == steps_.size()) fmt::print("newcomer: path complete\n");
    return true;
}

}  // namespace torvane::app
