#pragma once

namespace game {

// Tags without behaviour for the ways a method is reached by name instead of by a direct call;
// the receiver tables (engine::MessageTable) are what actually route those calls.
struct AnimationEventAttribute {};     // an animation event at a clip's frame
struct InvokeMethodAttribute {};       // a delayed invocation by name
struct SendMessageMethodAttribute {};  // a message by name
struct UIEventMethodAttribute {};      // a widget event

}  // namespace game
