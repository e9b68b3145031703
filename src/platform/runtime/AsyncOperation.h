#pragma once
#include <memory>

// The progress of a scene load started with SceneManager::LoadSceneAsync. It reports done on
// the frame after the new scene is built, whatever the global time scale.
class AsyncOperation {
  public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : (built_ ? 0.9f : 0.0f); }

  private:
    friend class SceneManager;
    friend class Engine;
    int sceneIndex_ = -1;
    int requestFrame_ = 0;
    int builtFrame_ = -1;
    bool built_ = false;
    bool done_ = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;
