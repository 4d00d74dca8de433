/*
 * Chooses actions by weighted random draws, spreads each over several frames as a plan of input,
 * and runs the loop that feeds it to the game. RunMonkey calls Frame, then the engine's frame,
 * then AfterFrame: the first starts an action or pushes the current part of it, the last judges
 * the action once its frames are used up. The action helpers fill plan_, set actionFrames_ and
 * finish the log entry that Next opened. The choices share one generator, so adding, dropping or
 * reordering a draw changes what a seed plays from there on.
 */
#include "app/Monkey.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

#include <fmt/core.h>

#include "app/Options.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/SyntheticInput.h"
#include "engine/render/Screen.h"
#include "engine/services/AdScreen.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITouchDispatcher.h"
#include "engine/ui/UIWidget.h"
#include "game/bot/RunSetup.h"
#include "game/flow/ScreenState.h"
#include "game/persistence/DateTimeText.h"
#include "game/popups/PopupManager.h"
#include "game/popups/UIMessageBoxConfirm.h"

namespace torvane::app {

namespace {
constexpr double kDt = 1.0 / 60.0;

// The object's own widget wins over a child's. The result is null when neither has one, so test it
// unless the button has already passed the filter in Next.
engine::UIWidget* WidgetOf(engine::Component* c) {
    auto* w = c->gameObject()->GetComponent<engine::UIWidget>();
    return w ? w : c->gameObject()->GetComponentInChildren<engine::UIWidget>();
}

// Window points of a point on the render target (whose y runs up).
void ToWindow(float rx, float ry, float& x, float& y) {
    // The render size stands in when there is no GL window, and the max with 1 keeps a zero size
    // out of the division. With a 1280x720 target in a 640x360 window, the point (320, 180)
    // becomes (160, 270).
    int w = engine::Screen::width, h = engine::Screen::height;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(window, &w, &h);
    x = rx * float(w) / float(std::max(engine::Screen::width, 1));
    y = (float(engine::Screen::height) - ry) * float(h) / float(std::max(engine::Screen::height, 1));
}

void WindowSize(int& w, int& h) {
    w = engine::Screen::width;
    h = engine::Screen::height;
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(window, &w, &h);
}

bool UnderTopPopup(engine::Component* c) {
    game::PopupManager* popups = game::PopupManager::instance;
    if (!popups || popups->popupStack.empty()) return false;
    // Only the last popup on the stack counts. When it is gone or inactive no button is preferred,
    // even if another popup lies below it.
    engine::GameObject* top = popups->popupStack.back().Get();
    return top && top->activeInHierarchy() && c->transform()->IsChildOf(top->transform());
}

// The yes of the back key's "leave the game?" question, when it is asked.
engine::UIButton* QuitYes() {
    std::vector<game::UIMessageBoxConfirm*> boxes;
    game::ActiveComponents(boxes);
    // The box is recognised by its text in the current language, so other confirm boxes keep their
    // "ButtonOK" open to clicks.
    const std::string& question = engine::Localization::Get("Msg_ExitGame");
    for (game::UIMessageBoxConfirm* box : boxes) {
        if (!box->message || box->message->text() != question) continue;
        std::vector<engine::UIButton*> buttons;
        box->GetComponentsInChildren(buttons);
        for (engine::UIButton* b : buttons)
            if (b->gameObject()->name == "ButtonOK") return b;
    }
    return nullptr;
}

// SDL looks these up by name, so each must be spelled as SDL_GetKeyFromName knows it. Escape is
// missing because Next presses it in a branch of its own. The order matters to a seed, as the draw
// is an index.
const char* const kKeys[] = {"W", "A",     "S", "D", "Up", "Down", "Left", "Right",
                             "R", "Space", "Q", "F", "1",  "2",    "F11"};
// The chosen value goes to the virtual joystick unchanged as its button index.
const SDL_GameControllerButton kPadButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                                SDL_CONTROLLER_BUTTON_B,
                                                SDL_CONTROLLER_BUTTON_X,
                                                SDL_CONTROLLER_BUTTON_Y,
                                                SDL_CONTROLLER_BUTTON_BACK,
                                                SDL_CONTROLLER_BUTTON_START,
                                                SDL_CONTROLLER_BUTTON_LEFTSTICK,
                                                SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                                                SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
}  // namespace

Monkey::Monkey(uint32_t seed) : rng_(seed) {}

Monkey::~Monkey() {
    // The open handle is closed before its device is detached. An index of -1 means nothing was
    // ever attached.
    if (pad_) SDL_JoystickClose(pad_);
    if (padIndex_ >= 0) SDL_JoystickDetachVirtual(padIndex_);
}

void Monkey::AttachGamepad() {
    padIndex_ = engine::AttachVirtualController("Monkey pad");
    if (padIndex_ >= 0) pad_ = SDL_JoystickOpen(padIndex_);
    // Without a pad the run goes on, but the draws that would have used it end in the back key, so
    // the same seed plays differently.
    if (!pad_) fmt::print(stderr, "monkey: no virtual gamepad ({}); keyboard and mouse only\n", SDL_GetError());
}

void Monkey::Mouse(int frame, Uint32 type, float x, float y, int dx, int dy, Uint8 button) {
    Scheduled s;
    s.frame = frame;
    s.event.type = type;
    // SDL keeps windowID at the same place in its motion and button events, so this one assignment
    // serves both kinds.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) s.event.button.windowID = SDL_GetWindowID(window);
    if (type == SDL_MOUSEMOTION) {
        s.event.motion.x = int(x);
        s.event.motion.y = int(y);
        s.event.motion.xrel = dx;
        s.event.motion.yrel = dy;
    } else {
        s.event.button.button = button;
        s.event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        s.event.button.clicks = 1;
        s.event.button.x = int(x);
        s.event.button.y = int(y);
    }
    // The plan keeps the order of these calls, and entries for the same frame are pushed in that
    // order: a motion added before a press arrives before it.
    plan_.push_back(s);
}

bool Monkey::PointForbidden(float x, float y) const {
    // A width of zero means there is no forbidden rectangle. The edges count as inside.
    return forbid_[2] > 0 && x >= forbid_[0] && x <= forbid_[0] + forbid_[2] && y >= forbid_[1] &&
           y <= forbid_[1] + forbid_[3];
}

void Monkey::Click(float x, float y, const std::string& what) {
    Mouse(0, SDL_MOUSEMOTION, x, y);
    Mouse(0, SDL_MOUSEBUTTONDOWN, x, y);
    Mouse(1, SDL_MOUSEBUTTONUP, x, y);
    // Press on frame 0, release on frame 1, and frame 2 is left for the game to react before the
    // action is judged.
    actionFrames_ = 3;
    log_.back() += fmt::format("click {} at {:.0f},{:.0f}", what, x, y);
}

void Monkey::Drag(float x0, float y0, float x1, float y1, int frames) {
    Mouse(0, SDL_MOUSEMOTION, x0, y0);
    Mouse(0, SDL_MOUSEBUTTONDOWN, x0, y0);
    float px = x0, py = y0;
    for (int i = 1; i <= frames; ++i) {
        // From x 0 to 100 in 4 frames the moves land on 25, 50, 75 and 100, each with a relative
        // step of 25. The button goes up on frame 5, and the action ends after 8 frames. The
        // division needs frames to be at least 1; Next passes 2 to 12.
        const float t = float(i) / float(frames);
        const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        Mouse(i, SDL_MOUSEMOTION, x, y, int(x - px), int(y - py));
        px = x;
        py = y;
    }
    Mouse(frames + 1, SDL_MOUSEBUTTONUP, x1, y1);
    actionFrames_ = frames + 4;
    log_.back() += fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f} in {} frames", x0, y0, x1, y1, frames);
}

void Monkey::Key(SDL_Keycode key, int hold) {
    for (int i = 0; i < 2; ++i) {
        Scheduled s;
        // Down on frame 0, up on frame hold. A hold of 0 would put both in the same frame; the
        // callers draw 1 or more.
        s.frame = i ? hold : 0;
        s.event.type = i ? SDL_KEYUP : SDL_KEYDOWN;
        s.event.key.state = i ? SDL_RELEASED : SDL_PRESSED;
        s.event.key.keysym.sym = key;
        s.event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        plan_.push_back(s);
    }
    actionFrames_ = hold + 2;
    log_.back() += fmt::format("key {} for {} frames", SDL_GetKeyName(key), hold);
}

void Monkey::Next() {
    // Frame matches entries by their number within the action, so anything left from the last plan
    // would play again when the count restarts at 0.
    plan_.clear();
    frameInAction_ = 0;
    const std::string screen = game::ScreenName();
    // This opens the entry; the branches below append to log_.back(), so it has to be pushed
    // before any of them runs.
    log_.push_back(fmt::format("#{} frame {} on {}: ", done_, engine::Time::frameCount, screen));
    ++screens_[screen];
    // Counts the repeats, not the visits: 0 on the first action of a screen, so the check against
    // 40 first holds on the 42nd action in a row.
    sameScreen_ = screen == lastScreen_ ? sameScreen_ + 1 : 0;
    lastScreen_ = screen;

    int w = 0, h = 0;
    WindowSize(w, h);
    // Drops the rectangle of the last action; it is measured afresh below only while the question
    // is up.
    forbid_[2] = 0;
    engine::UIButton* yes = QuitYes();
    if (yes)
        if (engine::UIWidget* widget = WidgetOf(yes)) {
            const engine::UIRect r = widget->ScreenRect();
            float x0, y0, x1, y1;
            // Render y runs up and window y runs down, so the upper edge, r.y + r.height, gives
            // the smaller window y and (x0, y0) is the top left corner.
            ToWindow(r.x, r.y + r.height, x0, y0);
            ToWindow(r.x + r.width, r.y, x1, y1);
            // Two points of margin on each side, so a position cut down to whole points cannot
            // land on the button's edge.
            forbid_[0] = x0 - 2, forbid_[1] = y0 - 2, forbid_[2] = x1 - x0 + 4, forbid_[3] = y1 - y0 + 4;
        }

    // A player who has seen a page for a while leaves it (a page of many buttons, each of
    // which starts something to cancel, would otherwise hold the run for most of its actions).
    const int pick = sameScreen_ > kBoredActions && Uniform(0, 3) == 0 ? 100 : Uniform(0, 99);
    // Under 45 is a button, then up to 54 a click anywhere, 62 a drag, 66 the wheel, 69 the right
    // button, 84 a key and 95 the pad; 96 and more is the back key. The 100 drawn on a long-seen
    // page therefore forces the back key, which there comes up in about 28 of 100 actions instead
    // of 4.
    if (pick < 45) {
        // A visible button, those of the popup on top first: that is where a player's eye goes.
        std::vector<engine::UIButton*> all, top;
        game::ActiveComponents(all);
        // Only what a touch at its middle reaches: a button under a cover is not what a player sees.
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [yes](engine::UIButton* b) {
                                     engine::UIWidget* widget =
                                         b == yes || !b->isActiveAndEnabled() ? nullptr : WidgetOf(b);
                                     // Dropping buttons without a widget here is what lets the
                                     // chosen button's WidgetOf be used below without a test.
                                     if (!widget) return true;
                                     const engine::UIRect r = widget->ScreenRect();
                                     if (r.width < 1 || r.height < 1) return true;
                                     engine::UIWidget* hit = engine::UITouchDispatcher::Raycast(
                                         {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
                                     // The widget hit must belong to the button itself; a hit on
                                     // anything else means something lies over its middle.
                                     return !hit || !hit->transform()->IsChildOf(b->transform());
                                 }),
                  all.end());
        for (engine::UIButton* b : all)
            if (UnderTopPopup(b)) top.push_back(b);
        // The draw is made only when the top popup has buttons, so an open popup also shifts the
        // later draws. In the other two cases of ten the choice is from the whole list, which
        // still contains the popup's own.
        const auto& from = !top.empty() && Uniform(0, 9) < 8 ? top : all;
        if (!from.empty()) {
            engine::UIButton* b = from[size_t(Uniform(0, int(from.size()) - 1))];
            const engine::UIRect r = WidgetOf(b)->ScreenRect();
            float x, y;
            // The point stays within the middle 60 percent of each side: a button 100 wide at x
            // 200 is hit between 220 and 280.
            ToWindow(r.x + r.width * UniformF(0.2f, 0.8f), r.y + r.height * UniformF(0.2f, 0.8f), x, y);
            if (!PointForbidden(x, y)) return Click(x, y, b->gameObject()->name);
        }
    }
    // Not an else: a pick under 45 that found no button, or only a forbidden point, comes on to
    // here and clicks anywhere. If that point is forbidden too, the action ends as the back key.
    if (pick < 55) {
        const float x = UniformF(0, float(w - 1)), y = UniformF(0, float(h - 1));
        if (!PointForbidden(x, y)) return Click(x, y, "anywhere");
    } else if (pick < 63) {
        const float x0 = UniformF(0, float(w - 1)), y0 = UniformF(0, float(h - 1));
        const float x1 = UniformF(0, float(w - 1)), y1 = UniformF(0, float(h - 1));
        // The press and the release are both kept off the yes button.
        if (!PointForbidden(x0, y0) && !PointForbidden(x1, y1)) return Drag(x0, y0, x1, y1, Uniform(2, 12));
    } else if (pick < 67) {
        Scheduled s;
        s.event.type = SDL_MOUSEWHEEL;
        s.event.wheel.y = Uniform(0, 1) ? 1 : -1;
        s.event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        plan_.push_back(s);
        actionFrames_ = 3;
        log_.back() += fmt::format("wheel {}", s.event.wheel.y);
        return;
    } else if (pick < 70) {
        // The right button: the zoom in battle, nothing on the menus.
        const float x = UniformF(0, float(w - 1)), y = UniformF(0, float(h - 1));
        const int hold = Uniform(1, 20);
        Mouse(0, SDL_MOUSEBUTTONDOWN, x, y, 0, 0, SDL_BUTTON_RIGHT);
        Mouse(hold, SDL_MOUSEBUTTONUP, x, y, 0, 0, SDL_BUTTON_RIGHT);
        actionFrames_ = hold + 2;
        log_.back() += fmt::format("right button for {} frames", hold);
        return;
    } else if (pick < 85) {
        const char* name = kKeys[Uniform(0, int(std::size(kKeys)) - 1)];
        return Key(SDL_GetKeyFromName(name), Uniform(1, 20));
    } else if (pick < 96 && pad_) {
        Scheduled s;
        if (Uniform(0, 2) == 0) {
            // A stick or trigger pushed for a while, then let go.
            s.kind = Scheduled::Kind::PadAxis;
            s.index = Uniform(0, SDL_CONTROLLER_AXIS_MAX - 1);
            const bool trigger = s.index >= SDL_CONTROLLER_AXIS_TRIGGERLEFT;
            // Triggers only go one way, so their value is positive; a stick gets a random sign as
            // well.
            s.value = trigger ? Uniform(20000, 32767) : (Uniform(0, 1) ? 1 : -1) * Uniform(12000, 32767);
            const int hold = Uniform(2, 20);
            plan_.push_back(s);
            // The same entry is reused for letting go: changed to value 0 at frame hold and pushed
            // as a second copy.
            s.frame = hold;
            s.value = 0;
            plan_.push_back(s);
            actionFrames_ = hold + 2;
            // The value is read from the plan's first entry because s already holds the 0 of the
            // release.
            log_.back() += fmt::format("pad axis {} to {} for {} frames",
                                       SDL_GameControllerGetStringForAxis(SDL_GameControllerAxis(s.index)),
                                       plan_.front().value, hold);
        } else {
            s.kind = Scheduled::Kind::PadButton;
            s.index = kPadButtons[Uniform(0, int(std::size(kPadButtons)) - 1)];
            const int hold = Uniform(1, 10);
            s.value = 1;
            plan_.push_back(s);
            s.frame = hold;
            s.value = 0;
            plan_.push_back(s);
            actionFrames_ = hold + 2;
            log_.back() += fmt::format("pad {} for {} frames",
                                       SDL_GameControllerGetStringForButton(SDL_GameControllerButton(s.index)), hold);
        }
        return;
    }
    // The back key, and whatever a choice above could not do (a yes to leaving the game).
    if (yes) ++declined_;
    Key(SDLK_ESCAPE, Uniform(1, 3));
}

bool Monkey::Frame(int actions) {
    // Both counts start at 0, so the first call starts an action. Stopping is checked only between
    // actions, so the last one plays out in full and is judged before the loop ends.
    if (frameInAction_ >= actionFrames_) {
        if (done_ >= actions) return false;
        Next();
    }
    for (const Scheduled& s : plan_) {
        if (s.frame != frameInAction_) continue;
        if (s.kind == Scheduled::Kind::Event) {
            // SDL_PushEvent wants a pointer it may write through, while the plan's entry is const,
            // hence the local copy. SDL copies the event into its queue.
            SDL_Event e = s.event;
            SDL_PushEvent(&e);
        } else if (pad_ && s.kind == Scheduled::Kind::PadButton) {
            // Buttons and axes are set on the virtual device itself, and SDL makes the events from
            // that, as for a real pad.
            SDL_JoystickSetVirtualButton(pad_, s.index, Uint8(s.value));
        } else if (pad_) {
            SDL_JoystickSetVirtualAxis(pad_, s.index, Sint16(s.value));
        }
    }
    ++frameInAction_;
    return true;
}

void Monkey::AfterFrame() {
    // Passes only on the frame that completes an action, so the fingerprint is taken once per
    // action.
    if (frameInAction_ < actionFrames_) return;
    const uint64_t now = game::StateFingerprint();
    // The comparison is with the state after the action before. The first action has none, so it
    // never counts as unchanged.
    unchanged_ = started_ && now == before_ ? unchanged_ + 1 : 0;
    before_ = now;
    started_ = true;
    ++done_;
}

// Plays `--actions N` seeded random actions into a hidden window on SDL's off-screen driver
// (unless SDL_VIDEODRIVER says otherwise). Exit 1 on an exception, a lock, the game quitting or
// a store that cannot be saved, with the seed and the last actions.
int RunMonkey(const Options& opt) {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The caller must have made sure that a seed is set; it is read without a test.
    const uint32_t seed = *opt.monkey;
    engine::ManualClock clock;
    engine::Engine eng(clock);
    engine::DesktopApp app;
    engine::DesktopApp::Config cfg;
    cfg.hidden = true;
    cfg.sound = false;
    cfg.limitFrameRate = false;
    cfg.width = opt.width;
    cfg.height = opt.height;
    RegisterContent();
    engine::SceneManager::LoadSceneAsync("MainMenu");
    std::string error;
    if (!app.Open(cfg, error)) {
        fmt::print(stderr, "torvane: {}\n", error);
        return 1;
    }
    // Lab timers and the daily rewards run on the game's clock, so a run plays out the same.
    const game::DateTime clockStart = *game::RunSetup::ParseClock(opt.clock);
    Monkey monkey(seed);
    monkey.AttachGamepad();
    std::string fault;
    int frames = 0;
    try {
        for (;; ++frames) {
            // Whole seconds from the frame count: frames 0 to 59 see the start time, frame 60 one
            // second more. Set before the input and the step so both see the same time.
            game::DateTimeText::SetNow(clockStart + std::chrono::seconds(frames / 60));
            if (!monkey.Frame(opt.actions)) break;
            clock.Advance(kDt);
            const bool open = app.Frame(eng);
            // Comes before the checks for quitting and locking, so an action that ends on this
            // frame is still counted.
            monkey.AfterFrame();
            if (!open || engine::Application::isQuitting()) {
                fault = "the game quit";
                break;
            }
            if (monkey.locked()) {
                fault = fmt::format("locked: {} actions in a row changed nothing on {}", Monkey::kLockActions,
                                    game::ScreenName());
                break;
            }
        }
    } catch (const std::exception& e) {
        fault = fmt::format("exception: {}", e.what());
    }
    game::DateTimeText::SetNow(std::nullopt);
    const bool saved = engine::PlayerPrefs::Save();
    // A failed save is named only when nothing went wrong earlier; the first fault is the one to
    // look into.
    if (!saved && fault.empty()) fault = "the store could not be saved";
    fmt::print(
        "monkey: seed {}, {} actions in {} frames ({:.0f} s of game time), {} quit questions declined, "
        "{} gamepad\n",
        seed, monkey.actionsDone(), frames, frames * kDt, monkey.quitQuestionsDeclined(),
        app.input().padCount() ? "with a" : "without");
    fmt::print("monkey: {} screens reached:\n", monkey.screens().size());
    for (const auto& [screen, count] : monkey.screens()) fmt::print("monkey:   {} ({} actions)\n", screen, count);
    if (fault.empty()) {
        fmt::print("monkey: no fault\n");
        return 0;
    }
    const auto& log = monkey.log();
    const size_t shown = std::min<size_t>(log.size(), 200);
    fmt::print(stderr, "monkey: FAILED with seed {}: {}\nmonkey: the last {} actions:\n", seed, fault, shown);
    // With 350 entries and 200 shown this starts at entry 150; shown is never more than the size,
    // so the subtraction cannot wrap.
    for (size_t i = log.size() - shown; i < log.size(); ++i) fmt::print(stderr, "  {}\n", log[i]);
    return 1;
}

}  // namespace torvane::app
