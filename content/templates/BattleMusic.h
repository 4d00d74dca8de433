#pragma once

namespace content {

// The music: three short battle loops, "Sound/BGM/Battle1" to "Sound/BGM/Battle3", and the
// menu's "Sound/BGM/MainMenu".
void RegisterBattleMusic();

}  // namespace content
