/*
 * Turns a key into a built object tree by way of the scene operation queue. Start() queues a
 * lambda that owns the operation, so the request survives even if the caller drops its handle.
 * When the queue runs it, Complete() builds the tree, records the outcome and then calls back.
 * Built roots are listed in Instances(), which ReleaseInstance() and InstanceCount() consult.
 */
#include "engine/core/Addressables.h"

#include <algorithm>
#include <utility>

#include "engine/EngineModules.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Guard.h"
#include "engine/core/Lifetime.h"
#include "engine/core/RuntimeModules.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

// Instances the loader built; dropped with everything else on engine reset.
std::vector<Ref<GameObject>>& Instances() {
  static std::vector<Ref<GameObject>> instances;
  // Each access first drops references whose object is gone. With three built and one destroyed
  // elsewhere, the next call leaves two. This may shift elements, so don't keep an iterator across
  // another call.
  std::erase_if(instances, [](const Ref<GameObject>& ref) { return !ref; });
  return instances;
}

// The operation is taken by value so that the coroutine frame owns it while suspended. A finished
// operation skips the wait, and a failed or called-off one yields null.
TaskOf<GameObject*> AwaitResult(std::shared_ptr<InstantiateOperation> operation) {
  if (!operation->isDone()) {
    // Named, not built inside the co_await: g++ 12 destroys a capturing lambda temporary in a
    // co_await operand twice.
    TaskWait done = Tasks::WaitUntil([operation] { return operation->isDone(); });
    co_await done;
  }
  co_return operation->Result();
}

}  // namespace

InstantiateOperation::InstantiateOperation(Request request) : request_(std::move(request)) {}

void InstantiateOperation::AddCompleted(Callback callback) {
  if (!callback) return;
  if (!done_) {
    // Pending callbacks wait in the list for Complete(). After completion nothing drains that list
    // again, so a late callback has to be called here directly.
    completed_.push_back(std::move(callback));
  } else if (!released_) {
    callback(*this);
  }
}

WaitUntil InstantiateOperation::WaitForCompletion() const {
  // The captured shared pointer keeps the operation alive for as long as the wait condition
  // exists.
  auto self = shared_from_this();
  return WaitUntil([self] { return self->isDone(); });
}

TaskOf<GameObject*> InstantiateOperation::Task() { return AwaitResult(shared_from_this()); }

void InstantiateOperation::Complete() {
  done_ = true;
  // Called off while queued: nothing is built and the callbacks are dropped unrun. done_ is
  // already true, so tasks and routines waiting on isDone() still resume, and find a null
  // Result().
  if (released_) {
    status_ = AsyncOperationStatus::Failed;
    completed_.clear();
    return;
  }
  GameObject* root = Build();
  status_ = root ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
  if (root) {
    result_ = root;
    // Recorded before the callbacks run, so a callback that releases its instance straight away
    // finds it listed and gets true.
    Instances().push_back(root);
  }
  std::vector<Callback> callbacks;
  // The callbacks move to a local list that dies with this call. That frees whatever they
  // captured, including a handle to this same operation, which would otherwise keep itself alive.
  callbacks.swap(completed_);
  for (Callback& callback : callbacks) Guarded([&] { callback(*this); });
}

GameObject* InstantiateOperation::Build() {
  const Template* source = Templates::Find(request_.key);
  if (!source) {
    Debug::LogError(
        Format("Addressables: no template is registered under the key \"{0}\"", request_.key));
    return nullptr;
  }
  Transform* parent = request_.parent.Get();
  // A null parent can mean that none was asked for or that it died while the request was queued.
  // hasParent tells them apart; without it, the second case would build an unparented tree.
  if (request_.hasParent && !parent) {
    Debug::LogError(Format("Addressables: the parent of \"{0}\" was destroyed before it was built",
                           request_.key));
    return nullptr;
  }
  if (request_.hasPose) {
    return Instantiate(*source, request_.position, request_.rotation, parent);
  }
  return Instantiate(*source, parent);
}

InstantiateHandle Addressables::Start(InstantiateOperation::Request request) {
  auto operation = std::make_shared<InstantiateOperation>(std::move(request));
  RuntimeModules::QueueSceneOperation([operation] { operation->Complete(); });
  return operation;
}

InstantiateHandle Addressables::InstantiateAsync(std::string_view key, Transform* parent) {
  InstantiateOperation::Request request;
  request.key = std::string(key);
  request.parent = parent;
  request.hasParent = parent != nullptr;
  return Start(std::move(request));
}

InstantiateHandle Addressables::InstantiateAsync(std::string_view key, const Vector3& position,
                                                 const Quaternion& rotation, Transform* parent) {
  InstantiateOperation::Request request;
  request.key = std::string(key);
  request.parent = parent;
  request.hasParent = parent != nullptr;
  request.hasPose = true;
  request.position = position;
  request.rotation = rotation;
  return Start(std::move(request));
}

bool Addressables::ReleaseInstance(GameObject* instance) {
  // The liveness test has to come first, because the second test reads the object. A second
  // release in the same frame stops here.
  if (!IsAlive(instance) || instance->IsDestroyRequested()) return false;
  auto& instances = Instances();
  auto found = std::find_if(instances.begin(), instances.end(),
                            [&](const Ref<GameObject>& ref) { return ref.Get() == instance; });
  const bool tracked = found != instances.end();
  // Taken off the list before Destroy(), since the object lives until the end of the frame and
  // InstanceCount() would still include it.
  if (tracked) instances.erase(found);
  Destroy(instance);
  return tracked;
}

bool Addressables::ReleaseInstance(const InstantiateHandle& operation) {
  if (!operation) return false;
  if (!operation->isDone()) {
    // Only marks the request; Complete() acts on the mark later. Releasing it again while pending
    // also answers true, but once it has completed Result() is null and the answer is false.
    operation->released_ = true;
    return true;
  }
  return ReleaseInstance(operation->Result());
}

int Addressables::InstanceCount() { return static_cast<int>(Instances().size()); }

bool AssetReference::RuntimeKeyIsValid() const {
  return !key_.empty() && Templates::Find(key_) != nullptr;
}

InstantiateHandle AssetReference::InstantiateAsync(Transform* parent) const {
  return Addressables::InstantiateAsync(key_, parent);
}

InstantiateHandle AssetReference::InstantiateAsync(const Vector3& position,
                                                   const Quaternion& rotation,
                                                   Transform* parent) const {
  return Addressables::InstantiateAsync(key_, position, rotation, parent);
}

bool AssetReference::ReleaseInstance(GameObject* instance) const {
  return Addressables::ReleaseInstance(instance);
}

void detail::RegisterAddressablesModule() {
  // Forgets the references on engine reset without destroying the objects they point to.
  RuntimeModules::AddResetHandler({[](void*) { Instances().clear(); }});
}

}  // namespace engine
