#pragma once

// Calls from the stage exits into modules they reach only by message.
namespace game::exit_link {

// Sends "ResetAllMonster" to the monster manager, the object tagged "DontDestroy".
void ResetAllMonster();

}  // namespace game::exit_link
