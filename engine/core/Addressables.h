#pragma once
// The addressable loader: builds an object template, named by its key, asynchronously, and
// releases such an instance by destroying it.
//
//   auto op = Addressables::InstantiateAsync("Worlds/World_1");
//   op->AddCompleted([](InstantiateOperation& done) { GameObject* root = done.Result(); ... });
//   GameObject* root = co_await op->Task();          // from a task
//   co_await op->WaitForCompletion();                 // from a routine
//   Addressables::ReleaseInstance(root);
//
// A request completes at the start of the next frame (with the scene operations, step 2): the
// tree is built then, wakes at once (Awake, OnEnable) and starts in that frame's Start pass, and
// the completion callbacks run right after it is built. An unknown key completes as Failed, with
// a logged error, and calls back with no result.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class AsyncOperationStatus { None, Succeeded, Failed };

// The state of one asynchronous instantiation; shared between the loader and its callers.
class InstantiateOperation : public std::enable_shared_from_this<InstantiateOperation> {
 public:
  using Callback = std::function<void(InstantiateOperation&)>;

  bool isDone() const { return done_; }
  float percentComplete() const { return done_ ? 1.0f : 0.0f; }
  AsyncOperationStatus Status() const { return status_; }
  // The built root: null while pending, after a failure, and once the instance is destroyed.
  GameObject* Result() const { return result_.Get(); }
  const std::string& key() const { return request_.key; }

  // Called on completion (not when the request was released before it completed); called at
  // once when already complete.
  void AddCompleted(Callback callback);
  // For routines: resumes in the routine pass after completion.
  WaitUntil WaitForCompletion() const;
  // For tasks: the built root once complete.
  TaskOf<GameObject*> Task();

 private:
  friend class Addressables;
  struct Request {
    std::string key;
    Ref<Transform> parent;
    bool hasParent = false;
    bool hasPose = false;
    Vector3 position;
    Quaternion rotation;
  };

  void Complete();
  GameObject* Build();

  Request request_;
  bool done_ = false;
  bool released_ = false;
  AsyncOperationStatus status_ = AsyncOperationStatus::None;
  Ref<GameObject> result_;
  std::vector<Callback> completed_;

 public:
  // Made by the loader only (public for std::make_shared).
  explicit InstantiateOperation(Request request);
};

using InstantiateHandle = std::shared_ptr<InstantiateOperation>;

// A reference to an object template by its key, as authored data holds it (as a JSON string).
class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string key) : key_(std::move(key)) {}

  const std::string& RuntimeKey() const { return key_; }
  // A template is registered under the key.
  bool RuntimeKeyIsValid() const;
  InstantiateHandle InstantiateAsync(Transform* parent = nullptr) const;
  InstantiateHandle InstantiateAsync(const Vector3& position, const Quaternion& rotation,
                                     Transform* parent = nullptr) const;
  bool ReleaseInstance(GameObject* instance) const;

  friend bool operator==(const AssetReference&, const AssetReference&) = default;
  friend void to_json(Json& json, const AssetReference& reference) { json = reference.key_; }
  friend void from_json(const Json& json, AssetReference& reference) {
    reference.key_ = json.get<std::string>();
  }

 private:
  std::string key_;
};

class Addressables {
 public:
  // Builds the template under `parent` (at the template's own pose) on a later frame.
  static InstantiateHandle InstantiateAsync(std::string_view key, Transform* parent = nullptr);
  static InstantiateHandle InstantiateAsync(std::string_view key, const Vector3& position,
                                            const Quaternion& rotation,
                                            Transform* parent = nullptr);
  // Destroys the instance (at the end of the frame). True when the loader built it; an object
  // built otherwise is destroyed all the same. Null, or an object already being destroyed,
  // answers false.
  static bool ReleaseInstance(GameObject* instance);
  // A completed request: releases its instance. A pending one: it is called off, builds
  // nothing and does not call back.
  static bool ReleaseInstance(const InstantiateHandle& operation);
  // Instances built by the loader and not yet released or destroyed.
  static int InstanceCount();

 private:
  static InstantiateHandle Start(InstantiateOperation::Request request);
  friend class InstantiateOperation;
};

}  // namespace engine
