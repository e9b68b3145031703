#pragma once
#include <functional>
#include <string>

// Saves the game's current frame as a PNG file. The backend the game runs on provides the
// capture; without one, a save fails with a message saying so.
class ScreenCapture {
  public:
    using Provider = std::function<bool(const std::string& path, std::string* error)>;

    // Saves the frame to `path`; false (with `error` set when given) when it was not saved.
    static bool Save(const std::string& path, std::string* error = nullptr);
    // Set by the backend when it starts; an empty provider removes it.
    static void SetProvider(Provider provider);
};
