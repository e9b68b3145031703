#pragma once
#include <functional>
#include <string>

#include "platform/runtime/AsyncOperation.h"

// Scenes by index, each built by a function that content/ registers. Loading a scene
// destroys every object that is not kept across scene loads, then builds the new scene.
class SceneManager {
  public:
    using Builder = std::function<void()>;
    static void Register(int index, std::string name, Builder builder);
    static bool IsRegistered(int index);
    static const std::string& NameOf(int index);

    // Starts loading a scene; the switch happens at the end of the next frame and the
    // operation reports done on the frame after that.
    static AsyncOperationPtr LoadSceneAsync(int index);
    // Switches to a scene at once (start-up and tests; never inside a component hook).
    static void LoadScene(int index);
    // The index of the scene built last; -1 before the first.
    static int activeSceneIndex();

  private:
    friend class Engine;
    static void Build(int index);
    static inline int active_ = -1;
};
