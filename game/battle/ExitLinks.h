#pragma once


// Calls from the stage exits into modules that are not part of the build yet. Each stands for
// one operation of its module and is replaced by the direct call once that module lands.
namespace game::exit_link {

// Stands for InGameResultPopup::Type.
enum class ResultType { PlayerDead = 0, PortalOut = 1, AllStageClear = 2 };

// Creates the result popup from "Study_Prefabs/InGameResultPopup" and sends it "Setup" with
// the type's number (the popup's own Setup once it exists).
void ShowResultPopup(ResultType type);

// Sends "ResetAllMonster" to the monster manager, the object tagged "DontDestroy".
void ResetAllMonster();

}  // namespace game::exit_link
