#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Small file helpers shared by the preference store and the game's save file.
namespace FileSystem {

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& path);

// The most that a file the game keeps in its data folder may hold (a save is a few kilobytes).
constexpr size_t kMaxStoredFileBytes = 64u * 1024u * 1024u;

// What reading a file of the data folder came to.
struct StoredFile {
    enum class Status {
        Read,        // `bytes` holds the whole file
        Missing,     // there is no file of that name
        Unreadable,  // it is there but cannot be read: not a regular file, too large, denied,
                     // an input or output error, no memory; `error` says which
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;
};

// Reads a file that the game keeps in its data folder. Only a regular file is opened (a FIFO
// or a device of that name could block the read or never end), and only up to `maxBytes`.
StoredFile ReadStoredFile(const std::string& path, size_t maxBytes = kMaxStoredFileBytes);

// Replaces `path` with `bytes` so that a reader never sees a half-written file, in four steps:
// the bytes are written whole to a new temporary file of a name no other write uses
// ("<path>.tmp-" and six letters or digits) in the same folder, flushed to disk and closed;
// the temporary file is renamed over `path`; the folder is flushed, so that the rename itself
// lasts. Returns false when a step fails, with `error` saying which step and why; until the
// rename the old file stays whole and the temporary file is removed.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// True for a name that WriteFileAtomic gives its temporary files (and for the one fixed
// "<name>.xml.tmp" that earlier versions used): what an interrupted write leaves behind.
bool IsTemporaryName(std::string_view fileName);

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
