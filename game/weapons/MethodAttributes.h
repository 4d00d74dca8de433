#pragma once

namespace game {

// Markers without behaviour for methods reached by name rather than by a direct call, so a
// reader (or a search) finds who calls them: put one beside the receiver's declaration.
struct AnimationEventAttribute {};     // an animation event at a clip's frame
struct InvokeMethodAttribute {};       // a delayed invocation by name
struct SendMessageMethodAttribute {};  // a message by name
struct UIEventMethodAttribute {};      // a widget event

}  // namespace game
