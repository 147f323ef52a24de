#pragma once
// A plain listener object that maps a signal to a target value and hands it to a callback.
// It subscribes itself when made and unsubscribes on Dispose (and when it is destroyed, so the
// bus never holds a dangling listener).

#include <functional>
#include <utility>

#include "util/DrelEventManager.h"

namespace Kovrin::EventSystem {

template <class TOwner, class TTarget, class TEvent>
class DrelEventListenerWrapper : public DrelEventListener<TEvent> {
 public:
  DrelEventListenerWrapper(TOwner owner, std::function<void(TTarget)> callback)
      : _owner(std::move(owner)), _callback(std::move(callback)) {
    DrelEventManager::AddListener<TEvent>(this);
  }
  ~DrelEventListenerWrapper() override { DrelEventManager::RemoveListener<TEvent>(this); }
  DrelEventListenerWrapper(const DrelEventListenerWrapper&) = delete;
  DrelEventListenerWrapper& operator=(const DrelEventListenerWrapper&) = delete;

  void OnDrelEvent(TEvent eventType) override {
    TTarget target = OnEvent(eventType);
    if (_callback) _callback(target);
  }

  virtual void Dispose() {
    DrelEventManager::RemoveListener<TEvent>(this);
    _callback = nullptr;
  }

 protected:
  // Maps the signal to the target value; the target type's default here.
  virtual TTarget OnEvent(TEvent /*eventType*/) { return TTarget{}; }

  TOwner _owner;
  std::function<void(TTarget)> _callback;
};

}  // namespace Kovrin::EventSystem
