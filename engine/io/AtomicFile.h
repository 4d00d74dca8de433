#pragma once
#include <string>
#include <string_view>

namespace engine {

// Replaces a whole file so that a crash leaves either the old contents or the new: the bytes go
// to "<path>.tmp", are flushed to disk and renamed over the file. The folder is created when
// missing. False, with the reason in `error`, when anything fails (the old file then stands).
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
