#pragma once

namespace content {

// The battle music: three short loops, "Sound/BGM/Battle1" to "Sound/BGM/Battle3".
void RegisterBattleMusic();

}  // namespace content
