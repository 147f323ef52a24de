#pragma once
// The engine's world: loaded scenes, the per-phase lists of components, pending destroys and
// the frame loop. One per process, main thread only. Game code uses the public faces
// (GameObject, SceneManager, Runner...); this class is what they share.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRoots.h"

namespace engine {

// A loaded scene (or the persistent one). Dropped when the scene is unloaded: its handles keep
// what they answer afterwards.
struct SceneData {
  int id = 0;
  const std::string* name = nullptr;  // shared by every scene of that name, never freed
  int buildIndex = -1;
  bool loaded = true;
  bool persistent = false;
  bool building = false;
  SceneRoots roots;
};

class Runtime {
 public:
  static Runtime& Get();

  // Destroys everything (hooks run), clears every scheduler and resets the clocks.
  void Reset();
  // One frame of `dt` seconds of unscaled time.
  void Frame(double dt);

  // Modules plug into the frame and the reset through RuntimeModules.h.

  // Objects.
  GameObject* CreateGameObject(std::string name, Transform* parent);
  void OnComponentAttached(Component* component);
  void SetActive(GameObject* go, bool value);
  void SetEnabled(Behaviour* behaviour, bool value);
  void Destroy(Object* object, float delay);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(Object* object);
  // Recomputes activeInHierarchy below `go` after a change of parent or construction state.
  void RefreshActive(GameObject* go);
  void BeginConstruction(GameObject* root);
  void EndConstruction(GameObject* root);

  // Scenes.
  SceneData* FindScene(int id);
  SceneData* ActiveScene();
  int activeSceneId() const { return activeSceneId_; }
  void SetActiveScene(int id) { activeSceneId_ = id; }
  const std::vector<std::unique_ptr<SceneData>>& scenes() const { return scenes_; }
  SceneData& PersistentScene();
  void MoveToScene(GameObject* root, int sceneId);
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);
  // Loads at once; returns the new scene's id (0 when the name is unknown).
  int LoadSceneNow(const std::string& name, int buildIndex, const std::function<void()>& builder,
                   LoadSceneMode mode);
  void UnloadSceneNow(int id);
  void QueueSceneOperation(std::function<void()> operation);

  // Every component in hierarchy order over loaded scenes in load order, persistent scene last.
  void ForEachObject(const std::function<bool(GameObject*)>& visit, bool includeInactive);
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();

  bool inFrame() const { return inFrame_; }

 private:
  struct PhaseEntry {
    Ref<Component> component;
    int order;
    InstanceId id;
  };
  struct PendingDestroy {
    ObjectHandle handle;
    Object* object;
    double dueTime;
  };

  Runtime();
  void AwakeAndEnable(Component* component);
  void Activate(GameObject* go);
  void Deactivate(GameObject* go);
  void CascadeActive(GameObject* go, bool parentActive);
  void DestroyGameObjectNow(GameObject* go);
  void DestroyComponentNow(Component* component);
  void Bury(std::unique_ptr<Object> object);
  void RunStarts();
  void RunPhase(std::vector<PhaseEntry>& list, void (Component::*hook)());
  void AddToPhases(Component* component);
  void RunDueDestroys();
  void RunFixedSteps();
  void RunSceneOperations();
  SceneData& NewScene(const std::string& name, int buildIndex, bool persistent);

  std::vector<std::unique_ptr<SceneData>> scenes_;
  int nextSceneId_ = 1;
  int activeSceneId_ = 0;
  int persistentSceneId_ = 0;
  // The scene that new root objects land in while a scene builder runs.
  int buildingSceneId_ = 0;

  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Component>> startBatch_;
  std::vector<PhaseEntry> fixedUpdates_;
  std::vector<PhaseEntry> updates_;
  std::vector<PhaseEntry> lateUpdates_;
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<std::function<void()>> sceneOperations_;
  // Destroyed objects are kept here until the end of the frame, so a hook that destroys its
  // own object can return safely.
  std::vector<std::unique_ptr<Object>> graveyard_;
  // Reused storage for the lists that activation and destruction walk. Calls nest (a hook may
  // activate or destroy other objects): each call appends past what its callers hold and cuts
  // back to where it started when it returns.
  std::vector<Ref<Component>> componentScratch_;
  std::vector<Ref<GameObject>> objectScratch_;
  std::vector<Ref<Transform>> transformScratch_;
  bool inFrame_ = false;
};

}  // namespace engine
