#pragma once
#include "game/common/LocalTexts.h"

namespace game {

// Names the keys and buttons in a text ("{Fire}" and the like) from the live input table for
// the device the player used last, for the layers below the table (the battle's banner).
TextPrompts InputTextPrompts();

}  // namespace game
