#pragma once
#include <optional>
#include <string>
#include <string_view>

// Small file helpers shared by the preference store and the game's save file.
namespace FileSystem {

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

// Replaces `path` with `bytes` so that a reader never sees a half-written file: the bytes go
// to a temporary file in the same folder, which is flushed to disk and then renamed over the
// old file. Returns false (and leaves any old file whole) when a step fails; `error` then
// says which step and why.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::string& path);
// True when a file can be created in the folder.
bool IsWritableDirectory(const std::string& path);

// Moves a damaged file out of the way as `<path>.corrupt`; an earlier `.corrupt` is kept by
// renaming the new one `<path>.corrupt.1`, `.corrupt.2`, ... Returns the new path, or an
// empty string when the move failed.
std::string MoveAside(const std::string& path);

// Test hook: when set, WriteFileAtomic fails just before the rename, as an interrupted write
// would. Never set by the game.
void SimulateFailureBeforeRename(bool fail);

}  // namespace FileSystem
