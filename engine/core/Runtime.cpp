#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Guard.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/ListenerIndex.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Frame lengths arrive as floats; this absorbs their rounding when comparing clock readings.
constexpr double kTimeEpsilon = 1e-6;

std::vector<Ref<Component>> SnapshotComponents(const GameObject* go) {
  std::vector<Ref<Component>> out;
  out.reserve(go->componentCount());
  for (size_t i = 0; i < go->componentCount(); ++i) out.emplace_back(go->componentAt(i));
  return out;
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

void Runtime::SetHook(FrameHook hook, std::function<void()> handler) {
  hooks_[static_cast<int>(hook)] = std::move(handler);
}

void Runtime::RunHook(FrameHook hook) {
  auto& handler = hooks_[static_cast<int>(hook)];
  if (handler) Guarded(handler);
}

// ---- objects -------------------------------------------------------------------------------

GameObject* Runtime::CreateGameObject(std::string name, Transform* parent) {
  auto* go = new GameObject(std::move(name));
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->sceneId_ = parent->gameObject()->sceneId_;
    go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
  } else {
    int sceneId = buildingSceneId_;
    if (sceneId == 0) {
      if (!ActiveScene()) activeSceneId_ = NewScene("Untitled", -1, false).id;
      sceneId = activeSceneId_;
    }
    go->sceneId_ = sceneId;
    AddRoot(go);
    go->activeInHierarchy_ = !FindScene(sceneId)->building;
  }
  return go;
}

void Runtime::OnComponentAttached(Component* component) {
  if (component->gameObject_->activeInHierarchy_) AwakeAndEnable(component);
}

void Runtime::AwakeAndEnable(Component* component) {
  GameObject* go = component->gameObject_;
  if (component == go->transform_) return;
  Ref<Component> alive(component);
  if (!component->awoken_) {
    component->awoken_ = true;
    CallHook(component, &Component::Awake);
    if (!alive || !go->activeInHierarchy_) return;
  }
  if (component->IsEnabled() && !component->enabledCalled_) {
    component->enabledCalled_ = true;
    CallHook(component, &Component::OnEnable);
    if (!alive) return;
  }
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
    SceneData* scene = FindScene(go->sceneId_);
    parentActive = scene && !scene->building;
  }
  CascadeActive(go, parentActive);
}

// The whole subtree's flags change first, then the hooks run in hierarchy order, so a hook
// that looks at its children sees them in their new state.
void Runtime::CascadeActive(GameObject* root, bool parentActive) {
  std::vector<Ref<GameObject>> changed;
  auto mark = [&](auto& self, GameObject* go, bool above) -> void {
    bool now = above && go->activeSelf_ && !go->constructing_ && !go->destroying_;
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    changed.emplace_back(go);
    for (Transform* child : go->transform_->children_) self(self, child->gameObject(), now);
  };
  mark(mark, root, parentActive);
  for (const Ref<GameObject>& ref : changed) {
    GameObject* go = ref.Get();
    if (!go) continue;
    if (go->activeInHierarchy_) {
      Activate(go);
    } else {
      Deactivate(go);
    }
  }
}

void Runtime::Activate(GameObject* go) {
  std::vector<Ref<Component>> components = SnapshotComponents(go);
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (!c || !go->activeInHierarchy_) return;
    AwakeAndEnable(c);
  }
}

void Runtime::Deactivate(GameObject* go) {
  std::vector<Ref<Component>> components = SnapshotComponents(go);
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (!c) continue;
    Routines().StopAll(c);
    if (c->enabledCalled_ && !go->activeInHierarchy_) {
      c->enabledCalled_ = false;
      CallHook(c, &Component::OnDisable);
    }
  }
}

void Runtime::SetEnabled(Behaviour* behaviour, bool value) {
  if (behaviour->enabled_ == value) return;
  behaviour->enabled_ = value;
  if (!behaviour->awoken_ || !behaviour->gameObject_->activeInHierarchy_) return;
  if (value) {
    AwakeAndEnable(behaviour);
  } else if (behaviour->enabledCalled_) {
    behaviour->enabledCalled_ = false;
    CallHook(behaviour, &Component::OnDisable);
  }
}

void Runtime::BeginConstruction(GameObject* root) {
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
  if (go->destroying_) return;
  go->destroying_ = true;
  go->destroyRequested_ = true;
  std::vector<Ref<Component>> components = SnapshotComponents(go);
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (!c) continue;
    Routines().StopAll(c);
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      CallHook(c, &Component::OnDisable);
    }
  }
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (!c) continue;
    if (c->awoken_) CallHook(c, &Component::OnDestroy);
    Invokes().CancelInvoke(c);
    Routines().StopAll(c);
  }
  std::vector<Ref<Transform>> children(go->transform_->children_.begin(),
                                       go->transform_->children_.end());
  for (const Ref<Transform>& child : children) {
    if (Transform* t = child.Get()) DestroyGameObjectNow(t->gameObject());
  }
  go->activeInHierarchy_ = false;
  if (go->transform_->parent_) {
    go->transform_->DetachFromParent();
  } else {
    RemoveRoot(go);
  }
  for (auto& c : go->components_) {
    ObjectTable::Remove(c->handle());
    Bury(std::move(c));
  }
  go->components_.clear();
  ObjectTable::Remove(go->handle());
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
  if (!IsAlive(component)) return;
  if (component->awoken_) CallHook(component, &Component::OnDestroy);
  if (!IsAlive(component)) return;
  Invokes().CancelInvoke(component);
  Routines().StopAll(component);
  ObjectTable::Remove(component->handle());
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

void Runtime::RunDueDestroys() {
  const double now = Time::timeAsDouble() + kTimeEpsilon;
  std::vector<PendingDestroy> later;
  for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
    PendingDestroy entry = pendingDestroys_[i];
    if (ObjectTable::Resolve(entry.handle) != entry.object) continue;
    if (entry.dueTime <= now) {
      DestroyImmediate(entry.object);
    } else {
      later.push_back(entry);
    }
  }
  pendingDestroys_ = std::move(later);
}

void Runtime::DontDestroyOnLoad(Object* object) {
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* component = dynamic_cast<Component*>(object)) go = component->gameObject_;
  }
  if (!IsAlive(go)) return;
  if (go->transform_->parent_) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  MoveToScene(go, PersistentScene().id);
}

// ---- scenes --------------------------------------------------------------------------------

SceneData& Runtime::NewScene(const std::string& name, int buildIndex, bool persistent) {
  auto scene = std::make_unique<SceneData>();
  scene->id = nextSceneId_++;
  scene->name = name;
  scene->buildIndex = buildIndex;
  scene->persistent = persistent;
  scenes_.push_back(std::move(scene));
  return *scenes_.back();
}

SceneData* Runtime::FindScene(int id) {
  for (auto& scene : scenes_) {
    if (scene->id == id) return scene.get();
  }
  for (auto& scene : unloaded_) {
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
  if (SceneData* scene = FindScene(go->sceneId_)) scene->roots.push_back(go);
}

void Runtime::RemoveRoot(GameObject* go) {
  if (SceneData* scene = FindScene(go->sceneId_)) std::erase(scene->roots, go);
}

void Runtime::MoveToScene(GameObject* root, int sceneId) {
  if (root->sceneId_ == sceneId) return;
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
    std::vector<int> ids;
    for (auto& scene : scenes_) {
      if (!scene->persistent) ids.push_back(scene->id);
    }
    for (int id : ids) UnloadSceneNow(id);
  }
  SceneData& scene = NewScene(name, buildIndex, false);
  const int id = scene.id;
  scene.building = true;
  const int previousBuilding = buildingSceneId_;
  buildingSceneId_ = id;
  if (builder) Guarded(builder);
  buildingSceneId_ = previousBuilding;
  SceneData* built = FindScene(id);
  built->building = false;
  if (mode == LoadSceneMode::Single || !ActiveScene()) activeSceneId_ = id;
  std::vector<Ref<GameObject>> roots(built->roots.begin(), built->roots.end());
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* go = root.Get()) RefreshActive(go);
  }
  return id;
}

void Runtime::UnloadSceneNow(int id) {
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const auto& scene) { return scene->id == id; });
  if (it == scenes_.end() || (*it)->persistent) return;
  std::vector<Ref<GameObject>> roots((*it)->roots.begin(), (*it)->roots.end());
  for (const Ref<GameObject>& root : roots) {
    if (GameObject* go = root.Get()) DestroyGameObjectNow(go);
  }
  it = std::find_if(scenes_.begin(), scenes_.end(),
                    [&](const auto& scene) { return scene->id == id; });
  if (it == scenes_.end()) return;
  (*it)->loaded = false;
  (*it)->roots.clear();
  unloaded_.push_back(std::move(*it));
  scenes_.erase(it);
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

void Runtime::ForEachObject(const std::function<bool(GameObject*)>& visit,
                            bool includeInactive) {
  auto walk = [&](auto& self, GameObject* go) -> bool {
    if (!includeInactive && !go->activeInHierarchy_) return true;
    if (!visit(go)) return false;
    for (Transform* child : go->transform_->children_) {
      if (!self(self, child->gameObject())) return false;
    }
    return true;
  };
  auto walkScene = [&](SceneData& scene) {
    for (GameObject* root : scene.roots) {
      if (!walk(walk, root)) return false;
    }
    return true;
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
  while (!startQueue_.empty()) {
    std::vector<Ref<Component>> batch;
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
      c->queuedForStart_ = false;
      if (c->started_ || !c->enabledCalled_) continue;
      c->started_ = true;
      CallHook(c, &Component::Start);
      if (IsAlive(c)) AddToPhases(c);
    }
  }
}

void Runtime::AddToPhases(Component* component) {
  PhaseEntry entry{Ref<Component>(component), component->ExecutionOrder(),
                   component->GetInstanceID()};
  auto insert = [&](std::vector<PhaseEntry>& list) {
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
    if (c->enabledCalled_) CallHook(c, hook);
  }
  if (sawDead || list.size() != count) {
    std::erase_if(list, [](const PhaseEntry& e) { return !e.component; });
  }
}

void Runtime::RunFixedSteps() {
  detail::TimeState& t = detail::GetTimeState();
  t.fixedAccumulator += t.deltaTime;
  while (t.fixedAccumulator + kTimeEpsilon >= t.fixedDeltaTime) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    RunPhase(fixedUpdates_, &Component::FixedUpdate);
    Routines().ResumeFixedStep();
    RunHook(FrameHook::FixedStepStreams);
    RunHook(FrameHook::PhysicsStep);
    RunHook(FrameHook::PhysicsContacts);
    t.inFixedStep = false;
  }
}

void Runtime::Frame(double dt) {
  inFrame_ = true;
  detail::TimeState& t = detail::GetTimeState();
  // 1. Clocks.
  dt = std::max(0.0, dt);
  t.unscaledDeltaTime = dt;
  t.unscaledTime += dt;
  t.realtime += dt;
  t.deltaTime = std::min(dt * t.timeScale, Time::kMaximumDeltaTime);
  t.time += t.deltaTime;
  ++t.frameCount;
  // 2. Finished asynchronous loads and unloads.
  std::vector<std::function<void()>> operations;
  operations.swap(sceneOperations_);
  for (auto& operation : operations) Guarded(operation);
  // 3. Start.
  RunStarts();
  // 4. Fixed steps.
  RunFixedSteps();
  // 5. Update.
  RunPhase(updates_, &Component::Update);
  RunHook(FrameHook::UpdateStreams);
  // 6. Routines, invokes, tweens, tasks.
  Routines().ResumeFrame();
  Invokes().Tick();
  RunHook(FrameHook::Tweens);
  Tasks().ResumeFrame();
  // 7. LateUpdate.
  RunPhase(lateUpdates_, &Component::LateUpdate);
  // 8. End of frame.
  Routines().ResumeEndOfFrame();
  Tasks().ResumeEndOfFrame();
  // 9. Deferred destroys.
  RunDueDestroys();
  graveyard_.clear();
  inFrame_ = false;
}

void Runtime::AddResetHandler(std::function<void()> handler) {
  resetHandlers_.push_back(std::move(handler));
}

void Runtime::Reset() {
  std::vector<int> ids;
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) ids.push_back((*it)->id);
  for (int id : ids) {
    SceneData* scene = FindScene(id);
    if (!scene) continue;
    std::vector<Ref<GameObject>> roots(scene->roots.begin(), scene->roots.end());
    for (const Ref<GameObject>& root : roots) {
      if (GameObject* go = root.Get()) DestroyGameObjectNow(go);
    }
  }
  // By index and by copy: a handler may register another module's handler while this runs.
  for (size_t i = 0; i < resetHandlers_.size(); ++i) {
    std::function<void()> handler = resetHandlers_[i];
    Guarded(handler);
  }
  Routines().Clear();
  Tasks().Clear();
  Invokes().Clear();
  scenes_.clear();
  unloaded_.clear();
  startQueue_.clear();
  fixedUpdates_.clear();
  updates_.clear();
  lateUpdates_.clear();
  pendingDestroys_.clear();
  sceneOperations_.clear();
  graveyard_.clear();
  activeSceneId_ = 0;
  persistentSceneId_ = 0;
  buildingSceneId_ = 0;
  detail::ResetTime();
}

}  // namespace engine
