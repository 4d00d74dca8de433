#pragma once

namespace engine {

// Sanitizer builds only (a no-op otherwise). Mesa unloads its DRI driver when the display
// closes, before LeakSanitizer checks at exit: the driver's caches then lose their roots and
// are reported as leaks from an unnamed module, which no suppression can match. Called once a
// GL context exists, this keeps the loaded driver mapped to the end of the process.
void PinGLDriver();

}  // namespace engine
