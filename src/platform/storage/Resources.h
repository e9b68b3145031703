#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Packaged text resources. A resource is named by its path under a resource root, without
// the file ending ("Config/cn/Levels" is the file Config/cn/Levels.xml). Several roots may be
// set; the first root that has the resource wins, so a test can lay a small fixture folder
// over the packaged assets.
class Resources {
  public:
    // The roots in search order (the first is searched first).
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();

    // The most bytes a packaged file may hold: far more than any the game ships.
    static constexpr size_t kMaxFileBytes = 64u * 1024u * 1024u;

    // The text of the resource, or nothing when no root has it. Names that would leave the
    // root (an absolute path or a ".." step) are never looked up. A file that is there but
    // cannot be read (larger than kMaxFileBytes, denied, an input or output error) gives
    // nothing as well: `error` then says why; without `error` that is logged as an error.
    static std::optional<std::string> LoadText(const std::string& name,
                                               std::string* error = nullptr);

    // The full file path of a resource file as named (ending included), or an empty string.
    static std::string FindFile(const std::string& relativePath);

    // The packaged assets folder found from the executable's location, the source tree or the
    // install prefix; empty when none exists.
    static std::string DefaultRoot();
};
