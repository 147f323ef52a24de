#pragma once
// The scene's pool of short-lived effect objects, reached as PoolObjects::Instant().
//
// A template here is a live RecycleObject: the root of an object built once from an
// engine::Template and kept inactive (see content/pool/PoolContent.h), the way an authored
// template is referenced by the objects that spawn it. Templates are told apart by the name of
// that object, so two templates whose objects share a name share one pool entry: the first one
// registered under the name makes every copy. A copy is engine::Instantiate of the template
// object, which builds it afresh through its engine::Template at the template object's pose, at
// the scene root; the copy remembers the name as its OriginalName.
//
// Returned instances wait, deactivated and under the pool's object, in one first-in-first-out
// queue per name; the pool never destroys them and its queues never shrink. A queue keeps its
// storage, so a steady cycle of spawns and returns allocates nothing.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gameplay/pool/PrepareObj.h"
#include "gameplay/pool/RecycleObject.h"
#include "sdk/Singleton.h"

namespace CustomExtension::Generic {

class PoolObjects : public Brix::Singleton<PoolObjects> {
 public:
  // Authored prewarm entries, made ready when the pool first starts.
  std::vector<PrepareObj> PrepareObjs;

  // Prewarm: prepareNumber instances of each entry's template, spawned and then all recycled.
  void Start() override;

  // Each spawns an instance of the template (a queued one, else a new copy), places and
  // activates it, calls its OnSpawn and returns it; null when there is nothing to spawn.
  // Under `parent` (or, without one, where it is) at local position zero.
  RecycleObject* SpawnObject(const engine::Ref<RecycleObject>& prefab, engine::Transform* parent);
  // At a world position; the parent is not changed. The form the game uses.
  RecycleObject* SpawnObject(const engine::Ref<RecycleObject>& prefab,
                             const engine::Vector3& position);
  RecycleObject* SpawnObject(const engine::Ref<RecycleObject>& prefab,
                             const engine::Vector3& position, const engine::Quaternion& rotation);

  // The spawned instance's component of kind T (null when there is no instance or no such
  // component).
  template <class T>
  T* SpawnObject(const engine::Ref<RecycleObject>& prefab, engine::Transform* parent) {
    RecycleObject* spawned = SpawnObject(prefab, parent);
    return spawned ? spawned->GetComponent<T>() : nullptr;
  }
  // Spawned as by the position form; with a parent it then goes under it, keeping its world
  // placement, so it still ends at `position`.
  template <class T>
  T* SpawnObject(const engine::Ref<RecycleObject>& prefab, const engine::Vector3& position,
                 engine::Transform* parent) {
    RecycleObject* spawned = SpawnObject(prefab, position);
    if (!spawned) return nullptr;
    if (parent) spawned->transform()->SetParent(parent, true);
    return spawned->GetComponent<T>();
  }

  // Whether a live template is registered under the name.
  bool HasPrefabInPool(const std::string& prefabName) const;
  // Registers the template under its object name, unless a live one is registered there.
  void AddToPool(const engine::Ref<RecycleObject>& prefab);
  // A queued instance (the oldest) or a new copy; null when the name has no template, or when
  // the queued instance taken was destroyed meanwhile (it leaves the queue all the same).
  RecycleObject* GetNewObject(const std::string& prefabName);
  RecycleObject* GetPrefab(const std::string& prefabName) const;
  // Takes the instance back: queued under its OriginalName, deactivated, put under the pool's
  // object. It does not check for a second return of one instance; RecycleObject::Recycle does.
  void DestroyObject(RecycleObject* instance);

 private:
  // Steps shared by the untyped spawns: the instance to place, or null.
  RecycleObject* TakeInstance(const engine::Ref<RecycleObject>& prefab);
  void Prepare(const PrepareObj& entry, size_t index);

  std::map<std::string, engine::Ref<RecycleObject>, std::less<>> prefabPool;
  // Returned instances of one name, oldest first: taken from the front by an index, the taken
  // part dropped once it is half the storage, so the storage is reused rather than regrown.
  class InstanceQueue {
   public:
    bool empty() const { return front_ == items_.size(); }
    void push(RecycleObject* instance);
    engine::Ref<RecycleObject> pop();

   private:
    std::vector<engine::Ref<RecycleObject>> items_;
    std::size_t front_ = 0;
  };

  std::map<std::string, InstanceQueue, std::less<>> instantiatedObjects;
};

}  // namespace CustomExtension::Generic
