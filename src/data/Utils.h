#pragma once
#include <optional>
#include <string>
#include <utility>

#include "platform/runtime/Random.h"

// Small helpers shared by the tables, the saved progress and the wave director.
class Utils {
  public:
    // The persistent, writable data folder (no trailing separator).
    static std::string getDataPath();

    // The text of a packaged text resource, or nothing when there is none. A path that ends
    // with ".xml" has every ".xml" in it removed first ("Config/cn/Levels.xml" is looked up as
    // "Config/cn/Levels"); any other path is looked up unchanged. A resource that is there
    // but cannot be read gives nothing too, with `error` saying why (Resources::LoadText).
    static std::optional<std::string> LoadConfig(const std::string& path,
                                                 std::string* error = nullptr);

    // Shuffles a list in place with the engine's random source: while n > 1, draw k from 0 to
    // n - 1, decrease n and swap the elements at k and n. A list of 0 or 1 elements draws no
    // number; one of 2 draws one.
    template <typename List>
    static void Shuffle(List& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = Random::Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

  private:
    Utils() = delete;
};
