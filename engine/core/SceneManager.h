#pragma once
// Scenes are registered builders with a name and a build index. Loads are single (every scene
// but the persistent one is unloaded first) or additive, synchronous or asynchronous; an
// asynchronous load or unload completes at the start of the next frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// The state of an asynchronous scene load or unload.
class AsyncOperation {
 public:
  using Callback = std::function<void(AsyncOperation&)>;

  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Called on completion; called at once when already done.
  void AddCompleted(Callback callback);
  // The scene the operation loaded or unloaded.
  Scene scene() const { return scene_; }

  // Marks the operation done and calls back; the scene manager calls this.
  void Complete(Scene scene);

 private:
  bool done_ = false;
  Scene scene_;
  std::vector<Callback> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Registers a scene; the builder creates its root objects (they land in the new scene).
  static void Register(std::string name, int buildIndex, Builder builder);
  static bool IsRegistered(std::string_view name);
  static int sceneCountInBuildSettings();

  static Scene LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static Scene LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadSceneAsync(std::string_view name,
                                          LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr LoadSceneAsync(int buildIndex,
                                          LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr UnloadSceneAsync(Scene scene);
  static AsyncOperationPtr UnloadSceneAsync(std::string_view name);
  static AsyncOperationPtr UnloadSceneAsync(int buildIndex);

  static Scene GetActiveScene();
  static bool SetActiveScene(Scene scene);
  // Loaded scenes in load order (the persistent scene is not counted).
  static int sceneCount();
  static Scene GetSceneAt(int index);
  static Scene GetSceneByName(std::string_view name);
  static Scene GetSceneByBuildIndex(int buildIndex);
};

}  // namespace engine
