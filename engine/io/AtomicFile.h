#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

// Temporary files of unfinished replacements are "<file>.tmp-" and a unique suffix, so two
// processes replacing one file never write, rename or remove each other's.
inline constexpr std::string_view kTempFileInfix = ".tmp-";

// The game writes only files of its own: a symbolic link in a file's place (one planted in the
// data folder, say) is neither written through nor replaced. Empty when `path` is no link; else
// the reason, for "<file>: <reason>" messages.
std::string LinkRefusal(const std::string& path);

// Appends `bytes` to `path` in one write (so lines stay whole), creating it with 0644 when
// missing. A final symbolic link is not followed, and a FIFO, device or folder in the file's
// place is refused without blocking on it. False with "cannot append to <file>: <reason>" in
// `error`.
bool AppendToFile(const std::string& path, std::string_view bytes, std::string& error);

// Writes `bytes` to a new file beside `path` under a name no other writer uses, with `mode`, and
// flushes it to disk. Its path; empty on failure, with the file and the reason in `error`
// ("<file>: <reason>") and nothing left behind.
std::string WriteTempBeside(const std::string& path, std::string_view bytes, mode_t mode, std::string& error);

// Removes the temporary files of `path` (older builds' bare "<path>.tmp" too) last written at
// least `olderThan` ago (all of them for zero).
void RemoveLeftoverTemps(const std::string& path, std::chrono::seconds olderThan);

// Replaces a whole file so that a crash leaves either the old contents or the new: the bytes go
// to a temporary file beside it, are flushed to disk and renamed over the file, and the folder is
// flushed so the rename lasts. The folder is created when missing. False, with the reason in
// `error`, when anything fails (the old file then stands, unless only the folder flush failed).
// Temporary files of this file older than a minute, left by writers that were killed, are removed.
// A symbolic link at `path` is refused (see LinkRefusal) and left as it is.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
