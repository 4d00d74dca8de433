#pragma once
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/ui/UIDrawList.h"

namespace engine {

class GameObject;
class UIWidget;

// What the keys and a gamepad's buttons ask of the focus.
enum class UINavCommand { Up, Down, Left, Right, PressDown, PressUp, Cancel, NextPage, PreviousPage };

// Focus navigation for every screen: one control at a time has the focus and a highlight; the
// arrows, the d-pad and the left stick move it to the neighbouring control on screen; pressing
// presses and clicks the control as a finger does; cancel is the back key; the page commands turn
// the tabs or pages of the screen that has the focus. Sliders and closed drop-down lists change
// with the direction along them.
//
// The controls that can take the focus are the ones a touch reaches: buttons something answers
// the click of, toggles, sliders, drop-down lists and clickable listeners, whose centre a touch
// would hit first (a button that acts only while held, as the battle's, is none). A popup's backdrop
// covers what lies below it, so only the topmost screen or popup is navigated. While the mouse
// turns the view (the battle) nothing is navigated: the keys and buttons are the battle's.
class UINavigation {
public:
    // Queued by the platform; applied by the next Update.
    static void Push(UINavCommand c);
    // Once per frame after the platform's events.
    static void Update();

    // The control with the focus, chosen now if the one before is gone or covered: the latest
    // control the player focused or a screen preferred that is reachable, else the top-left one.
    static GameObject* Focused();
    // Gives the focus to a reachable control (false when it is not one).
    static bool Focus(GameObject* go);
    // A screen's main action: it takes the focus as soon as it can be reached.
    static void Prefer(GameObject* go);
    // While a control under `owner` has the focus, the page commands call `turn` with +1 or -1.
    static void SetPager(GameObject* owner, std::function<void(int step)> turn);
    // What a player presses next to bring the focus to `target` and press it: a direction (the
    // first one only shows the highlight), PressDown once it has the focus; nothing while it is
    // out of reach. Along the larger distance first; where that leads nowhere, along the other.
    static std::optional<UINavCommand> Toward(GameObject* target);

    // The highlight shows from the first key or button command until a touch or a click.
    static bool highlightShown();
    static void PointerUsed();
    // Where the highlight goes on screen, when it shows.
    static std::optional<UIRect> HighlightRect();

    // The reachable controls now, in draw order.
    static std::vector<UIWidget*> Candidates();
    static bool Reachable(const UIWidget& w);
    // Which of `rects` is the neighbour of rects[from] in a direction (Up, Down, Left, Right), or
    // -1: the nearest lying that way, those in line with it first.
    static int Neighbour(std::span<const UIRect> rects, int from, UINavCommand direction);

    static void Reset();
};

}  // namespace engine
