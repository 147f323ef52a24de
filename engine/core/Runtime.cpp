/*
 * Keeps the scenes and their objects and runs the components' lifecycle hooks, one frame at a
 * time. Activation flows from RefreshActive through CascadeActive to AwakeAndEnable, which queues
 * components for Start; RunStarts then files them in the phase lists that Frame runs. Destroy
 * queues a request for RunDueDestroys, while the immediate path runs OnDisable and OnDestroy,
 * unregisters the object and moves it to the graveyard, which Frame empties at its end. Hooks may
 * create, destroy or switch objects, so the loops that call them work from snapshots of refs and
 * test each ref again before use.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Guard.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/ListenerIndex.h"
#include "engine/core/PhaseTable.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Frame lengths arrive as floats; this absorbs their rounding when comparing clock readings.
constexpr double kTimeEpsilon = 1e-6;

// A stretch at the end of a shared buffer, cut back when it goes out of scope. Read by position
// and by value: a nested call may grow (and so move) the buffer while this one is in use.
template <class T>
class Scratch {
 public:
  // Stretches nest like a stack: if an outer one holds 3 items, a nested one begins at index 3 and
  // cuts the buffer back to 3. Scopes must therefore end in reverse order, and an outer stretch
  // must not be pushed to while an inner one is open.
  explicit Scratch(std::vector<T>& buffer) : buffer_(buffer), begin_(buffer.size()) {}
  ~Scratch() {
    buffer_.erase(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_), buffer_.end());
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  void push_back(const T& value) { buffer_.push_back(value); }
  size_t size() const { return buffer_.size() - begin_; }
  T operator[](size_t i) const { return buffer_[begin_ + i]; }

 private:
  std::vector<T>& buffer_;
  size_t begin_;
};

// The components of `go` as they are now, into `out`.
void SnapshotComponents(const GameObject* go, Scratch<Ref<Component>>& out) {
  for (size_t i = 0; i < go->componentCount(); ++i) {
    out.push_back(Ref<Component>(go->componentAt(i)));
  }
}

// One text per scene name for the whole run, so handles can keep a name after their scene's
// record is gone. Names come from registered scenes, so the set stays small.
const std::string* InternSceneName(const std::string& name) {
  static auto* names = new std::set<std::string, std::less<>>();
  // A set's nodes do not move, so the pointer stays valid as more names arrive; inserting a known
  // name yields the string already there.
  return &*names->insert(name).first;
}

template <class Hook>
void CallHook(Component* component, Hook hook) {
  Guarded([&] { (component->*hook)(); });
}

}  // namespace

Runtime& Runtime::Get() {
  static Runtime* runtime = new Runtime();  // never destroyed: objects may outlive statics
  return *runtime;
}

Runtime::Runtime() = default;

// ---- objects -------------------------------------------------------------------------------

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent) {
  auto* go = new GameObject(std::move(name));
  // A child takes its parent's scene and active state directly, without a cascade, and does not
  // enter the scene's root list.
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->sceneId_ = parent->gameObject()->sceneId_;
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    // A root created while a scene is being built belongs to that scene; otherwise it goes to the
    // active scene, and an "Untitled" one is made if there is none.
    int sceneId = buildingSceneId_;
    if (sceneId == 0) {
      if (!ActiveScene()) activeSceneId_ = NewScene("Untitled", -1, false).id;
      sceneId = activeSceneId_;
    }
    go->sceneId_ = sceneId;
    AddRoot(go);
    // Roots of a scene still being built stay inactive, so their components' hooks wait until
    // LoadSceneNow refreshes them.
    go->activeInHierarchy_ = !FindScene(sceneId)->building;
  }
  return go;
}

void Runtime::OnComponentAttached(Component* component) {
  // On an inactive object nothing happens yet; Activate picks the component up when the object
  // turns active.
  if (component->gameObject_->activeInHierarchy_) AwakeAndEnable(component);
}

// Brings a component as far through Awake, OnEnable and the Start queue as its state allows. Each
// flag is set before its hook runs, so a hook that leads back here cannot run the same hook twice,
// and repeated calls do no harm.
void Runtime::AwakeAndEnable(Component* component) {
  GameObject* go = component->gameObject_;
  if (component == go->transform_) return;
  Ref<Component> alive(component);
  if (!component->awoken_) {
    component->awoken_ = true;
    CallHook(component, &Component::Awake);
    // Awake may have destroyed the component or deactivated its object. In the second case
    // OnEnable waits for the next activation, and awoken_ keeps Awake from running again.
    if (!alive || !go->activeInHierarchy_) return;
  }
  if (component->IsEnabled() && !component->enabledCalled_) {
    component->enabledCalled_ = true;
    CallHook(component, &Component::OnEnable);
    if (!alive) return;
  }
  // The queued flag keeps a component that is switched off and on before the next RunStarts from
  // entering the queue twice. OnEnable may also have disabled the component again, hence the fresh
  // look at enabledCalled_.
  if (component->enabledCalled_ && !component->started_ && !component->queuedForStart_) {
    component->queuedForStart_ = true;
    startQueue_.push_back(alive);
  }
}

void Runtime::SetActive(GameObject* go, bool value) {
  if (go->activeSelf_ == value) return;
  go->activeSelf_ = value;
  RefreshActive(go);
}

void Runtime::RefreshActive(GameObject* go) {
  Transform* parent = go->transform_->parent_;
  bool parentActive;
  if (parent) {
    parentActive = parent->gameObject()->activeInHierarchy_;
  } else {
    // For a root the scene stands in for the parent: it counts as inactive while it is being built
    // or when it cannot be found.
    SceneData* scene = FindScene(go->sceneId_);
    parentActive = scene && !scene->building;
  }
  CascadeActive(go, parentActive);
}

// The whole subtree's flags change first, then the hooks run in hierarchy order, so a hook
// that looks at its children sees them in their new state.
void Runtime::CascadeActive(GameObject* root, bool parentActive) {
  Scratch<Ref<GameObject>> changed(objectScratch_);
  auto mark = [&](auto& self, GameObject* go, bool above) -> void {
    bool now = above && go->activeSelf_ && !go->constructing_ && !go->destroying_;
    // An object whose flag does not change ends the descent, since its children's state depends on
    // it. If a parent turns on but a child has activeSelf_ false, the child stays off and nothing
    // below it is visited.
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    changed.push_back(Ref<GameObject>(go));
    for (Transform* child : go->transform_->children_) self(self, child->gameObject(), now);
  };
  mark(mark, root, parentActive);
  for (size_t i = 0; i < changed.size(); ++i) {
    GameObject* go = changed[i].Get();
    if (!go) continue;
    // The flag is read as it is now, not as it was when marked: an earlier hook may have switched
    // the object back in a nested cascade.
    if (go->activeInHierarchy_) {
      Activate(go);
    } else {
      Deactivate(go);
    }
  }
}

void Runtime::Activate(GameObject* go) {
  Scratch<Ref<Component>> components(componentScratch_);
  SnapshotComponents(go, components);
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].Get();
    if (!c || !go->activeInHierarchy_) return;
    AwakeAndEnable(c);
  }
}

void Runtime::Deactivate(GameObject* go) {
  Scratch<Ref<Component>> components(componentScratch_);
  SnapshotComponents(go, components);
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].Get();
    if (!c) continue;
    // Routines stop even for a component that is disabled or has not had OnEnable. SetEnabled
    // differs: switching a component off there leaves its routines running.
    Routines().StopAll(c);
    // An earlier OnDisable may have reactivated the object, in which case the remaining components
    // keep their enabled state.
    if (c->enabledCalled_ && !go->activeInHierarchy_) {
      c->enabledCalled_ = false;
      CallHook(c, &Component::OnDisable);
    }
  }
}

void Runtime::SetEnabled(Behaviour* behaviour, bool value) {
  if (behaviour->enabled_ == value) return;
  behaviour->enabled_ = value;
  // Before Awake, or on an inactive object, only the flag changes; AwakeAndEnable reads it through
  // IsEnabled when the object becomes active.
  if (!behaviour->awoken_ || !behaviour->gameObject_->activeInHierarchy_) return;
  if (value) {
    AwakeAndEnable(behaviour);
  } else if (behaviour->enabledCalled_) {
    behaviour->enabledCalled_ = false;
    CallHook(behaviour, &Component::OnDisable);
  }
}

void Runtime::BeginConstruction(GameObject* root) {
  // While this flag is set CascadeActive treats the root as inactive, so components added below it
  // get no hooks until EndConstruction clears the flag and refreshes the subtree.
  root->constructing_ = true;
  RefreshActive(root);
}

void Runtime::EndConstruction(GameObject* root) {
  if (!IsAlive(root)) return;
  root->constructing_ = false;
  RefreshActive(root);
}

// ---- destruction ---------------------------------------------------------------------------

void Runtime::Destroy(Object* object, float delay) {
  if (!IsAlive(object)) return;
  // The object lives on until RunDueDestroys reaches the request near the end of a frame. The due
  // time is on the scaled clock, so a delay does not run down while the time scale is 0; a
  // negative delay counts as 0.
  object->destroyRequested_ = true;
  pendingDestroys_.push_back(
      {object->handle(), object, Time::timeAsDouble() + std::max(0.0f, delay)});
}

void Runtime::DestroyImmediate(Object* object) {
  if (!IsAlive(object)) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyGameObjectNow(go);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    if (component == component->gameObject_->transform_) {
      Debug::LogError(
          "Destroying the transform component is not permitted. Destroy the GameObject "
          "instead.");
      return;
    }
    DestroyComponentNow(component);
  }
}

void Runtime::DestroyGameObjectNow(GameObject* go) {
  // A hook below may ask for the same object's destruction again; this turns the nested call away.
  // CascadeActive checks the flag too, so the object cannot be reactivated meanwhile.
  if (go->destroying_) return;
  go->destroying_ = true;
  go->destroyRequested_ = true;
  {
    Scratch<Ref<Component>> components(componentScratch_);
    SnapshotComponents(go, components);
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].Get();
      if (!c) continue;
      Routines().StopAll(c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        CallHook(c, &Component::OnDisable);
      }
    }
    // OnDestroy comes in a second pass, after the OnDisable pass over all the components, and goes
    // only to those that had Awake.
    for (size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i].Get();
      if (!c) continue;
      if (c->awoken_) CallHook(c, &Component::OnDestroy);
      Invokes().CancelInvoke(c);
      // Stopped a second time because OnDisable or OnDestroy may have started new routines since
      // the first pass.
      Routines().StopAll(c);
    }
  }
  {
    Scratch<Ref<Transform>> children(transformScratch_);
    // Copied first, since each destroyed child detaches itself from this list. The children go
    // after this object's own hooks but before it is unlinked, so their hooks still find their
    // parent in place.
    for (Transform* child : go->transform_->children_) children.push_back(Ref<Transform>(child));
    for (size_t i = 0; i < children.size(); ++i) {
      if (Transform* t = children[i].Get()) DestroyGameObjectNow(t->gameObject());
    }
  }
  go->activeInHierarchy_ = false;
  if (go->transform_->parent_) {
    go->transform_->DetachFromParent();
  } else {
    RemoveRoot(go);
  }
  for (auto& c : go->components_) {
    // Out of the table first, so handles stop resolving, while the memory stays in the graveyard.
    // A hook that destroys its own object can thus still return through it.
    ObjectTable::Remove(c->handle());
    Bury(std::move(c));
  }
  go->components_.clear();
  ObjectTable::Remove(go->handle());
  // The raw pointer from CreateGameObject gets its owner here; the graveyard frees the object when
  // it is cleared.
  Bury(std::unique_ptr<Object>(go));
}

void Runtime::DestroyComponentNow(Component* component) {
  GameObject* go = component->gameObject_;
  component->destroyRequested_ = true;
  Routines().StopAll(component);
  if (component->enabledCalled_) {
    component->enabledCalled_ = false;
    CallHook(component, &Component::OnDisable);
  }
  // OnDisable may itself have destroyed the component, which has then been buried by the nested
  // call; the same holds after OnDestroy.
  if (!IsAlive(component)) return;
  if (component->awoken_) CallHook(component, &Component::OnDestroy);
  if (!IsAlive(component)) return;
  Invokes().CancelInvoke(component);
  Routines().StopAll(component);
  ObjectTable::Remove(component->handle());
  // Looked up only after the hooks, which may have added or removed components and so shifted the
  // list.
  auto it = std::find_if(go->components_.begin(), go->components_.end(),
                         [&](const auto& owned) { return owned.get() == component; });
  if (it != go->components_.end()) {
    Bury(std::move(*it));
    go->components_.erase(it);
  }
}

// Every destroyed object passes here: its event handlers leave their events now.
void Runtime::Bury(std::unique_ptr<Object> object) {
  ListenerIndex::ObjectEnded(*object);
  graveyard_.push_back(std::move(object));
}

// In place: destroys may queue more destroys (appended, and handled in this pass too); entries
// that wait move down over the handled ones.
void Runtime::RunDueDestroys() {
  const double now = Time::timeAsDouble() + kTimeEpsilon;
  size_t kept = 0;
  for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
    // Copied, because a hook run by the destroy may append requests and move the vector's storage.
    const PendingDestroy entry = pendingDestroys_[i];
    // Objects already destroyed by another route no longer resolve to the same pointer, and their
    // requests are dropped.
    if (ObjectTable::Resolve(entry.handle) != entry.object) continue;
    if (entry.dueTime <= now) {
      DestroyImmediate(entry.object);
    } else {
      // kept does not pass i, so no unread entry is overwritten. With A due, B waiting and C due,
      // B moves to index 0 and the tail is cut from index 1.
      pendingDestroys_[kept++] = entry;
    }
  }
  pendingDestroys_.erase(pendingDestroys_.begin() + static_cast<std::ptrdiff_t>(kept),
                         pendingDestroys_.end());
}

void Runtime::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject_;
  }
  if (!IsAlive(go)) return;
  if (go->transform_->parent_) {
    Debug::LogWarning(
        "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  // The persistent scene is left out when a single-mode load unloads the others, and
  // UnloadSceneNow refuses it, so the object and its subtree stay.
  MoveToScene(go, PersistentScene().id);
}

// ---- scenes --------------------------------------------------------------------------------

SceneData& Runtime::NewScene(const std::string& name, int buildIndex, bool persistent) {
  auto scene = std::make_unique<SceneData>();
  scene->id = nextSceneId_++;
  scene->name = InternSceneName(name);
  scene->buildIndex = buildIndex;
  scene->persistent = persistent;
  // Records are held by pointer, so a reference to one stays valid while the list grows, until
  // that scene is unloaded.
  scenes_.push_back(std::move(scene));
  return *scenes_.back();
}

SceneData* Runtime::FindScene(int id) {
  for (auto& scene : scenes_) {
    if (scene->id == id) return scene.get();
  }
  return nullptr;
}

SceneData* Runtime::ActiveScene() {
  SceneData* scene = FindScene(activeSceneId_);
  return scene && scene->loaded ? scene : nullptr;
}

SceneData& Runtime::PersistentScene() {
  if (SceneData* scene = FindScene(persistentSceneId_)) return *scene;
  SceneData& scene = NewScene("DontDestroyOnLoad", -1, true);
  persistentSceneId_ = scene.id;
  return scene;
}

void Runtime::AddRoot(GameObject* go) {
  if (SceneData* scene = FindScene(go->sceneId_)) scene->roots.Add(go);
}

void Runtime::RemoveRoot(GameObject* go) {
  if (SceneData* scene = FindScene(go->sceneId_)) scene->roots.Remove(go);
}

void Runtime::MoveToScene(GameObject* root, int sceneId) {
  if (root->sceneId_ == sceneId) return;
  // Must come before the ids change, as RemoveRoot finds the old scene through sceneId_; AddRoot
  // likewise needs the new id in place.
  RemoveRoot(root);
  auto assign = [&](auto& self, GameObject* go) -> void {
    go->sceneId_ = sceneId;
    for (Transform* child : go->transform_->children_) self(self, child->gameObject());
  };
  assign(assign, root);
  AddRoot(root);
}

int Runtime::LoadSceneNow(const std::string& name, int buildIndex,
                          const std::function<void()>& builder, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // Ids are gathered first because each unload erases a record from scenes_, and its hooks may
    // change the list further.
    std::vector<int> ids;
    for (auto& scene : scenes_) {
      if (!scene->persistent) ids.push_back(scene->id);
    }
    for (int id : ids) UnloadSceneNow(id);
  }
  SceneData& scene = NewScene(name, buildIndex, false);
  const int id = scene.id;
  scene.building = true;
  // Saved and restored so that a builder which loads another scene goes on adding roots to its
  // own.
  const int previousBuilding = buildingSceneId_;
  buildingSceneId_ = id;
  if (builder) Guarded(builder);
  buildingSceneId_ = previousBuilding;
  SceneData* built = FindScene(id);
  built->building = false;
  // Chosen before any hook runs: in single mode, parentless objects that Awake creates land in the
  // new scene unless another build is under way.
  if (mode == LoadSceneMode::Single || !ActiveScene()) activeSceneId_ = id;
  Scratch<Ref<GameObject>> roots(objectScratch_);
  built->roots.AppendTo(roots);
  // With building cleared, RefreshActive now sees an active scene, and Awake and OnEnable run on
  // the complete hierarchy rather than on a half-built one.
  for (size_t i = 0; i < roots.size(); ++i) {
    if (GameObject* go = roots[i].Get()) RefreshActive(go);
  }
  return id;
}

void Runtime::UnloadSceneNow(int id) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const auto& scene) { return scene->id == id; });
  if (it == scenes_.end() || (*it)->persistent) return;
  {
    Scratch<Ref<GameObject>> roots(objectScratch_);
    (*it)->roots.AppendTo(roots);
    for (size_t i = 0; i < roots.size(); ++i) {
      if (GameObject* go = roots[i].Get()) DestroyGameObjectNow(go);
    }
  }
  // Searched again, since the destroy hooks may have loaded or unloaded scenes and invalidated the
  // iterator.
  it = std::find_if(scenes_.begin(), scenes_.end(),
                    [&](const auto& scene) { return scene->id == id; });
  if (it == scenes_.end()) return;
  // The record goes: handles taken of the scene keep its name and build index.
  (*it)->roots.Clear();
  scenes_.erase(it);
  // The first remaining scene that is not persistent takes over. With none left the id stays 0,
  // and the next parentless object creates an "Untitled" scene.
  if (activeSceneId_ == id) {
    activeSceneId_ = 0;
    for (auto& scene : scenes_) {
      if (!scene->persistent) {
        activeSceneId_ = scene->id;
        break;
      }
    }
  }
}

void Runtime::QueueSceneOperation(std::function<void()> operation) {
  sceneOperations_.push_back(std::move(operation));
}

void Runtime::ForEachObject(const std::function<bool(GameObject*)>& visit, bool includeInactive) {
  // Parents are visited before their children, and a false from visit ends the whole walk. An
  // inactive object can be skipped with its subtree, as nothing below it is active. The child
  // lists are walked live, so visit must not change the hierarchy; Broadcast collects its targets
  // first for that reason.
  auto walk = [&](auto& self, GameObject* go) -> bool {
    if (!includeInactive && !go->activeInHierarchy_) return true;
    if (!visit(go)) return false;
    for (Transform* child : go->transform_->children_) {
      if (!self(self, child->gameObject())) return false;
    }
    return true;
  };
  auto walkScene = [&](SceneData& scene) {
    return scene.roots.ForEach([&](GameObject* root) { return walk(walk, root); });
  };
  for (auto& scene : scenes_) {
    if (!scene->persistent && !walkScene(*scene)) return;
  }
  for (auto& scene : scenes_) {
    if (scene->persistent && !walkScene(*scene)) return;
  }
}

// ---- application messages ------------------------------------------------------------------

namespace {
template <class Send>
void Broadcast(Runtime& runtime, Send send) {
  std::vector<Ref<Component>> targets;
  runtime.ForEachObject(
      [&](GameObject* go) {
        for (size_t i = 0; i < go->componentCount(); ++i) {
          Component* c = go->componentAt(i);
          if (c->isActiveAndEnabled()) targets.emplace_back(c);
        }
        return true;
      },
      false);
  for (const Ref<Component>& ref : targets) {
    // Only existence is checked again: a component that an earlier receiver disabled still gets
    // the message.
    if (Component* c = ref.Get()) Guarded([&] { send(c); });
  }
}
}  // namespace

void Runtime::BroadcastApplicationPause(bool paused) {
  Broadcast(*this, [&](Component* c) { c->OnApplicationPause(paused); });
}
void Runtime::BroadcastApplicationFocus(bool focused) {
  Broadcast(*this, [&](Component* c) { c->OnApplicationFocus(focused); });
}
void Runtime::BroadcastApplicationQuit() {
  Broadcast(*this, [&](Component* c) { c->OnApplicationQuit(); });
}

// ---- the frame -----------------------------------------------------------------------------

void Runtime::RunStarts() {
  // Start hooks may enable more components, which join the emptied queue and get their Start in a
  // further round of this same call.
  while (!startQueue_.empty()) {
    // The batch's storage is kept for the next frame, like the queue's.
    std::vector<Ref<Component>>& batch = startBatch_;
    batch.swap(startQueue_);
    // Components destroyed since they were queued are dropped first (their memory may be gone).
    std::erase_if(batch, [](const Ref<Component>& ref) { return !ref; });
    // Like every phase: by the type's execution order, then creation order.
    std::sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      const int oa = a->ExecutionOrder();
      const int ob = b->ExecutionOrder();
      if (oa != ob) return oa < ob;
      return a->GetInstanceID() < b->GetInstanceID();
    });
    for (const Ref<Component>& ref : batch) {
      Component* c = ref.Get();
      if (!c) continue;
      // Cleared even if Start is skipped below, so a component disabled before its turn can be
      // queued again when it is next enabled.
      c->queuedForStart_ = false;
      if (c->started_ || !c->enabledCalled_) continue;
      c->started_ = true;
      CallHook(c, &Component::Start);
      // Filing after Start ensures that no update hook comes before it. Start may have destroyed
      // the component, hence the check; started_ makes this happen once per component.
      if (IsAlive(c)) AddToPhases(c);
    }
    batch.clear();
  }
}

void Runtime::AddToPhases(Component* component) {
  PhaseEntry entry{Ref<Component>(component), component->ExecutionOrder(),
                   component->GetInstanceID()};
  auto insert = [&](std::vector<PhaseEntry>& list) {
    // Keeps each list sorted by execution order, then id: with (0, 5), (0, 9) and (10, 2) present,
    // a component of order 0 and id 7 goes second.
    auto at = std::upper_bound(list.begin(), list.end(), entry,
                               [](const PhaseEntry& a, const PhaseEntry& b) {
                                 return a.order != b.order ? a.order < b.order : a.id < b.id;
                               });
    list.insert(at, entry);
  };
  if (component->hooks_ & kHookFixedUpdate) insert(fixedUpdates_);
  if (component->hooks_ & kHookUpdate) insert(updates_);
  if (component->hooks_ & kHookLateUpdate) insert(lateUpdates_);
}

void Runtime::RunPhase(std::vector<PhaseEntry>& list, void (Component::*hook)()) {
  bool sawDead = false;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i].component.Get();
    if (!c) {
      sawDead = true;
      continue;
    }
    // Disabled components keep their place in the list and are passed over, so enabling one needs
    // no new insertion.
    if (c->enabledCalled_) CallHook(c, hook);
  }
  if (sawDead || list.size() != count) {
    // Dead entries go only after the loop, as erasing within it would shift the indices. One that
    // dies after its turn is removed by a later pass.
    std::erase_if(list, [](const PhaseEntry& e) { return !e.component; });
  }
}

void Runtime::RunFixedSteps() {
  using detail::Phase;
  detail::TimeState& t = detail::GetTimeState();
  t.fixedAccumulator += t.deltaTime;
  // Runs as many whole steps as the saved time covers. With a step of 0.02 and frames of 0.05, the
  // first frame runs two and carries 0.01, and the second runs three. The tolerance lets a step
  // run when rounding leaves the sum just short, with a tiny negative remainder carried on. The
  // step length must be above 0 for the loop to end.
  while (t.fixedAccumulator + kTimeEpsilon >= t.fixedDeltaTime) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunPhase(fixedUpdates_, &Component::FixedUpdate);
    detail::RunPhaseHandlers(Phase::FixedUpdate);
    Routines().ResumeFixedStep();
    detail::RunPhaseHandlers(Phase::FixedRoutines);
    detail::RunPhaseHandlers(Phase::FixedStepStreams);
    detail::RunPhaseHandlers(Phase::PhysicsStep);
    detail::RunPhaseHandlers(Phase::PhysicsContacts);
    t.inFixedStep = false;
  }
}

// The phases in RuntimeModules.h's order; module handlers run after the engine's own work.
void Runtime::Frame(double dt) {
  using detail::Phase;
  using detail::RunPhaseHandlers;
  inFrame_ = true;
  detail::TimeState& t = detail::GetTimeState();
  // Clocks.
  dt = std::max(0.0, dt);
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.realtime += dt;
  // Scaling comes before the cap: at scale 0.5 a frame of 0.02 gives 0.01. The unscaled and real
  // clocks take the full dt, so a long frame moves them further than game time.
  t.deltaTime = std::min(dt * t.timeScale, Time::kMaximumDeltaTime);
  t.time += t.deltaTime;
  ++t.frameCount;
  // Finished asynchronous loads and unloads.
  RunSceneOperations();
  RunPhaseHandlers(Phase::SceneOperations);
  // Ahead of the fixed steps and Update, so components get Start before their first update of
  // either kind. Those enabled later in the frame wait for the next one.
  RunStarts();
  RunPhaseHandlers(Phase::Start);
  RunFixedSteps();
  RunPhaseHandlers(Phase::PointerEvents);
  RunPhase(updates_, &Component::Update);
  RunPhaseHandlers(Phase::Update);
  RunPhaseHandlers(Phase::UpdateStreams);
  Routines().ResumeFrame();
  RunPhaseHandlers(Phase::Routines);
  Invokes().Tick();
  RunPhaseHandlers(Phase::Invokes);
  RunPhaseHandlers(Phase::Tweens);
  Tasks().ResumeFrame();
  RunPhaseHandlers(Phase::Tasks);
  RunPhase(lateUpdates_, &Component::LateUpdate);
  RunPhaseHandlers(Phase::LateUpdate);
  RunPhaseHandlers(Phase::Layout);
  Routines().ResumeEndOfFrame();
  Tasks().ResumeEndOfFrame();
  RunPhaseHandlers(Phase::EndOfFrame);
  RunDueDestroys();
  RunPhaseHandlers(Phase::Destroys);
  // Freed last, when the frame's hooks and handlers have returned, so raw pointers they held to
  // destroyed objects stayed usable until then.
  graveyard_.clear();
  inFrame_ = false;
}

void Runtime::RunSceneOperations() {
  if (sceneOperations_.empty()) return;
  std::vector<std::function<void()>> operations;
  // Swapped out first, as an operation may queue another: that one waits for the next frame
  // instead of growing the list being walked.
  operations.swap(sceneOperations_);
  for (auto& operation : operations) Guarded(operation);
}

void Runtime::Reset() {
  std::vector<int> ids;
  // Newest scene first. Ids are used because destroy hooks may change scenes_, so each is looked
  // up again and skipped if gone.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) ids.push_back((*it)->id);
  for (int id : ids) {
    SceneData* scene = FindScene(id);
    if (!scene) continue;
    Scratch<Ref<GameObject>> roots(objectScratch_);
    scene->roots.AppendTo(roots);
    for (size_t i = 0; i < roots.size(); ++i) {
      if (GameObject* go = roots[i].Get()) DestroyGameObjectNow(go);
    }
  }
  detail::RunResetHandlers();
  // The schedulers are cleared after the objects are destroyed, which also removes whatever the
  // destroy hooks started.
  Routines().Clear();
  Tasks().Clear();
  Invokes().Clear();
  for (auto& scene : scenes_) scene->roots.Clear();
  scenes_.clear();
  startQueue_.clear();
  fixedUpdates_.clear();
  updates_.clear();
  lateUpdates_.clear();
  pendingDestroys_.clear();
  sceneOperations_.clear();
  // Frees the destroyed components at once, so Reset must not be called from inside one of their
  // hooks.
  graveyard_.clear();
  activeSceneId_ = 0;
  persistentSceneId_ = 0;
  // nextSceneId_ is left as it is, so an id from before the reset does not come to name a new
  // scene.
  buildingSceneId_ = 0;
  detail::ResetTime();
}

}  // namespace engine
