/*
 * Keeps a table of registered scene builders and turns load and unload requests into calls on the
 * runtime. A load finds its entry by name or build index, then either runs at once or is queued as
 * a scene operation whose AsyncOperation completes after the work. Queries about present scenes go
 * to the runtime's own list instead, so a scene can be registered without being loaded. Scenes
 * must be registered before they are requested, or the load is logged as an error.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct RegisteredScene {
  std::string name;
  int buildIndex;
  SceneManager::Builder builder;
};

std::vector<RegisteredScene>& Registry() {
  static std::vector<RegisteredScene> scenes;
  return scenes;
}

const RegisteredScene* FindRegistered(std::string_view name) {
  for (const auto& scene : Registry()) {
    if (scene.name == name) return &scene;
  }
  return nullptr;
}

// Register replaces entries by name only, so two scenes may share a build index; the one
// registered earlier is found.
const RegisteredScene* FindRegistered(int buildIndex) {
  for (const auto& scene : Registry()) {
    if (scene.buildIndex == buildIndex) return &scene;
  }
  return nullptr;
}

void LogUnknown(const std::string& what) {
  Debug::LogError("Scene '" + what +
                  "' couldn't be loaded because it has not been added to the build settings.");
}

Scene LoadNow(const RegisteredScene& scene, LoadSceneMode mode) {
  return Scene(Runtime::Get().LoadSceneNow(scene.name, scene.buildIndex, scene.builder, mode));
}

AsyncOperationPtr LoadLater(const RegisteredScene& scene, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  // The queued work needs its own copy: Register may erase entries or reallocate the table before
  // the operation runs, which would leave the reference dangling. The shared pointer likewise
  // keeps the operation alive if the caller drops it.
  RegisteredScene copy = scene;
  Runtime::Get().QueueSceneOperation(
      [operation, copy, mode] { operation->Complete(LoadNow(copy, mode)); });
  return operation;
}

// Id 0, which a failed lookup gives, is queued like any other; the operation then carries a scene
// that is not valid.
AsyncOperationPtr UnloadLater(int id) {
  auto operation = std::make_shared<AsyncOperation>();
  Runtime::Get().QueueSceneOperation([operation, id] {
    const Scene scene(id);  // taken first: the handle keeps the name once the scene is gone
    Runtime::Get().UnloadSceneNow(id);
    operation->Complete(scene);
  });
  return operation;
}

}  // namespace

void AsyncOperation::AddCompleted(Callback callback) {
  if (!callback) return;
  // A callback added after completion would never be reached by Complete, so it is called here
  // before returning.
  if (done_) {
    Guarded([&] { callback(*this); });
    return;
  }
  completed_.push_back(std::move(callback));
}

void AsyncOperation::Complete(Scene scene) {
  scene_ = scene;
  done_ = true;
  // The state is set and the list emptied before any callback runs. A callback that adds another
  // therefore has it called at once, instead of growing the vector being walked.
  std::vector<Callback> callbacks;
  callbacks.swap(completed_);
  for (auto& callback : callbacks) Guarded([&] { callback(*this); });
}

void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  auto& registry = Registry();
  // Registering a name again replaces its entry and moves it to the end. After A with index 0, B
  // with 1 and A with 2, the table holds B, A and the count is 2. The erase must come before the
  // push, which moves from `name`.
  std::erase_if(registry, [&](const RegisteredScene& s) { return s.name == name; });
  registry.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return FindRegistered(name) != nullptr; }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

Scene SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (const RegisteredScene* scene = FindRegistered(name)) return LoadNow(*scene, mode);
  LogUnknown(std::string(name));
  return {};
}

Scene SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (const RegisteredScene* scene = FindRegistered(buildIndex)) return LoadNow(*scene, mode);
  LogUnknown(std::to_string(buildIndex));
  return {};
}

// An unknown scene gives an operation that never completes, after the logged error.
AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (const RegisteredScene* scene = FindRegistered(name)) return LoadLater(*scene, mode);
  LogUnknown(std::string(name));
  return std::make_shared<AsyncOperation>();
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (const RegisteredScene* scene = FindRegistered(buildIndex)) return LoadLater(*scene, mode);
  LogUnknown(std::to_string(buildIndex));
  return std::make_shared<AsyncOperation>();
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
  return UnloadLater(scene.handle());
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
  // The name is resolved now, not when the operation runs, so a scene of that name loaded in
  // between is not the one unloaded.
  return UnloadLater(GetSceneByName(name).handle());
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(int buildIndex) {
  return UnloadLater(GetSceneByBuildIndex(buildIndex).handle());
}

Scene SceneManager::GetActiveScene() {
  SceneData* scene = Runtime::Get().ActiveScene();
  return scene ? Scene(scene->id) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) {
  SceneData* data = Runtime::Get().FindScene(scene.handle());
  // The persistent scene is refused as the active one; on refusal the active scene stays as it
  // was.
  if (!data || !data->loaded || data->persistent) return false;
  Runtime::Get().SetActiveScene(data->id);
  return true;
}

namespace {
// Leaves out the persistent scene, so counts and indices see ordinary scenes only. If the runtime
// holds the persistent scene, then X and Y, the result is X, Y and index 0 means X. The pointers
// belong to the runtime and are for immediate use.
std::vector<SceneData*> LoadedScenes() {
  std::vector<SceneData*> out;
  for (auto& scene : Runtime::Get().scenes()) {
    if (!scene->persistent) out.push_back(scene.get());
  }
  return out;
}
}  // namespace

int SceneManager::sceneCount() { return static_cast<int>(LoadedScenes().size()); }

Scene SceneManager::GetSceneAt(int index) {
  auto scenes = LoadedScenes();
  if (index < 0 || index >= static_cast<int>(scenes.size())) return {};
  return Scene(scenes[static_cast<size_t>(index)]->id);
}

// Several loaded scenes can share a name; the first in the runtime's order is returned, and a
// handle that is not valid when none matches.
Scene SceneManager::GetSceneByName(std::string_view name) {
  for (SceneData* scene : LoadedScenes()) {
    if (*scene->name == name) return Scene(scene->id);
  }
  return {};
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (SceneData* scene : LoadedScenes()) {
    if (scene->buildIndex == buildIndex) return Scene(scene->id);
  }
  return {};
}

}  // namespace engine
