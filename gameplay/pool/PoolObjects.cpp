/*
 * Hands out instances by template name, reusing a returned one before building a copy. The untyped
 * SpawnObject overloads go through TakeInstance, which registers the template if needed and asks
 * GetNewObject for an instance; they then activate and place it and call OnSpawn last.
 * DestroyObject closes the circle by queueing the instance under its OriginalName, the same key
 * GetNewObject searches by.
 */
#include "gameplay/pool/PoolObjects.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace CustomExtension::Generic {

void PoolObjects::InstanceQueue::push(RecycleObject* instance) {
  // Taken slots are dropped only once they fill half the storage, so the cost of shifting is
  // spread over many pops. With front_ at 4 and 8 items, the four waiting instances move to the
  // start before the new one is appended.
  if (front_ > 0 && 2 * front_ >= items_.size()) {
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(front_));
    front_ = 0;
  }
  items_.emplace_back(instance);
}

engine::Ref<RecycleObject> PoolObjects::InstanceQueue::pop() {
  // Nothing here checks for an empty queue, so the caller must rule that out first, as
  // GetNewObject does.
  engine::Ref<RecycleObject> oldest = std::move(items_[front_++]);
  if (empty()) {
    // Clearing a vector keeps its capacity, so a drained queue refills without allocating.
    items_.clear();
    front_ = 0;
  }
  return oldest;
}

void PoolObjects::Start() {
  for (size_t i = 0; i < PrepareObjs.size(); ++i) Prepare(PrepareObjs[i], i);
}

void PoolObjects::Prepare(const PrepareObj& entry, size_t index) {
  if (entry.prepareNumber <= 0) return;
  if (!entry.obj) {
    engine::Debug::LogError(
        engine::Format("PoolObjects -> Start -> prepare entry {0} has no template", index));
    return;
  }
  // All instances are spawned before the first is returned. Recycling inside the spawn loop would
  // let the next spawn take the same instance back, leaving one waiting instead of prepareNumber.
  std::vector<RecycleObject*> spawned;
  spawned.reserve(static_cast<size_t>(entry.prepareNumber));
  for (int32_t n = 0; n < entry.prepareNumber; ++n) {
    if (RecycleObject* instance = SpawnObject(entry.obj, nullptr)) spawned.push_back(instance);
  }
  for (RecycleObject* instance : spawned) instance->Recycle();
}

RecycleObject* PoolObjects::TakeInstance(const engine::Ref<RecycleObject>& prefab) {
  RecycleObject* source = prefab.Get();
  if (!source) {
    engine::Debug::LogError("PoolObjects -> SpawnObject -> no template");
    return nullptr;
  }
  const std::string& key = source->gameObject()->name();
  if (!HasPrefabInPool(key)) AddToPool(prefab);
  return GetNewObject(key);
}

RecycleObject* PoolObjects::SpawnObject(const engine::Ref<RecycleObject>& prefab,
                                        engine::Transform* parent) {
  RecycleObject* instance = TakeInstance(prefab);
  if (!instance) return nullptr;
  engine::Transform* placed = instance->transform();
  if (parent) placed->SetParent(parent, true);
  instance->gameObject()->SetActive(true);
  placed->set_localPosition(engine::Vector3::zero());
  // OnSpawn comes last so that it finds the object active and in place, and an auto-recycle wait
  // starts from that moment.
  instance->OnSpawn();
  return instance;
}

RecycleObject* PoolObjects::SpawnObject(const engine::Ref<RecycleObject>& prefab,
                                        const engine::Vector3& position) {
  RecycleObject* instance = TakeInstance(prefab);
  if (!instance) return nullptr;
  instance->gameObject()->SetActive(true);
  instance->transform()->set_position(position);
  instance->OnSpawn();
  return instance;
}

RecycleObject* PoolObjects::SpawnObject(const engine::Ref<RecycleObject>& prefab,
                                        const engine::Vector3& position,
                                        const engine::Quaternion& rotation) {
  RecycleObject* instance = TakeInstance(prefab);
  if (!instance) return nullptr;
  instance->gameObject()->SetActive(true);
  instance->transform()->set_position(position);
  instance->transform()->set_rotation(rotation);
  instance->OnSpawn();
  return instance;
}

bool PoolObjects::HasPrefabInPool(const std::string& prefabName) const {
  return GetPrefab(prefabName) != nullptr;
}

void PoolObjects::AddToPool(const engine::Ref<RecycleObject>& prefab) {
  RecycleObject* source = prefab.Get();
  if (!source) return;
  const std::string& key = source->gameObject()->name();
  // By name only: the first live template under a name keeps it.
  if (HasPrefabInPool(key)) return;
  // Assigning matters when the name is present but its template has been destroyed: a plain insert
  // would keep the dead reference.
  prefabPool.insert_or_assign(key, prefab);
}

RecycleObject* PoolObjects::GetNewObject(const std::string& prefabName) {
  auto queued = instantiatedObjects.find(prefabName);
  if (queued != instantiatedObjects.end() && !queued->second.empty()) {
    return queued->second.pop().Get();
  }
  RecycleObject* prefab = GetPrefab(prefabName);
  if (!prefab) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*prefab->gameObject());
  if (!copy) return nullptr;
  auto* instance = copy->GetComponent<RecycleObject>();
  if (!instance) {
    engine::Debug::LogError("PoolObjects -> GetNewObject -> copy of '" + prefabName +
                            "' has no RecycleObject on its root");
    engine::Destroy(copy);
    return nullptr;
  }
  // The copy must carry the pool key, because DestroyObject files it by this name and not by the
  // name of the copied object.
  instance->SetOriginalName(prefabName);
  return instance;
}

RecycleObject* PoolObjects::GetPrefab(const std::string& prefabName) const {
  auto found = prefabPool.find(prefabName);
  // An unknown name and a template destroyed since it was registered both come out as null, so
  // callers treat them alike.
  return found == prefabPool.end() ? nullptr : found->second.Get();
}

void PoolObjects::DestroyObject(RecycleObject* instance) {
  if (!instance) return;
  // Indexing the map creates the queue on the first return under a name.
  instantiatedObjects[instance->OriginalName()].push(instance);
  instance->gameObject()->SetActive(false);
  instance->transform()->SetParent(transform(), true);
}

}  // namespace CustomExtension::Generic
