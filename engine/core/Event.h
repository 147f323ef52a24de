#pragma once
// Event: a multicast list of delegates. Handlers run in the order they were added, on the list
// as it was when the raise began (a handler added during a raise is not called by it, one
// removed by hand during a raise still is). Removing takes out the last equal handler. Adding
// and removing copy the list; raising does not allocate. Main thread only.
//
// A handler may have an owner object: a member delegate of an engine object is owned by its
// target, and Add(owner, handler) names one for lambdas. An owned handler is dropped from the
// list when its owner is destroyed and is never called after that, even by a raise already in
// progress. Handlers without an owner stay until removed. When the event goes first, it takes
// its handlers' links back from their owners, so nothing points at it afterwards.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Guard.h"
#include "engine/core/ListenerIndex.h"
#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event final : private OwnedHandlerList {
 public:
  using Handler = Delegate<void(Args...)>;

  Event() = default;
  // The owners' links name this event: it stays where it is.
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() { Clear(); }

  // Owned by the handler's own owner (its target, for a member delegate of an engine object).
  void Add(Handler handler) {
    if (!handler) return;
    const ObjectHandle owner = handler.owner();
    if (owner.slot != 0 && !ObjectTable::Resolve(owner)) return;
    auto next = Copy(nullptr);
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
    if (owner.slot == 0) return;
    ++ownedCount_;
    ListenerIndex::Link(owner, this);
  }
  // Owned by `owner`, whatever the handler calls; a null owner leaves it without one. Nothing is
  // added for an owner that is already destroyed.
  void Add(const Object* owner, Handler handler) {
    if (owner && ObjectTable::Resolve(owner->handle()) != owner) return;
    Add(handler.OwnedBy(owner));
  }

  void Remove(const Handler& handler) {
    if (!handlers_) return;
    auto it = std::find(handlers_->rbegin(), handlers_->rend(), handler);
    if (it == handlers_->rend()) return;
    const Handler* removed = &*it;
    const ObjectHandle owner = removed->owner();
    auto next = Copy(removed);
    handlers_ = next->empty() ? nullptr : std::move(next);
    if (owner.slot != 0) ListenerIndex::Unlink(owner, this);
  }

  Event& operator+=(Handler handler) {
    Add(std::move(handler));
    return *this;
  }
  Event& operator-=(const Handler& handler) {
    Remove(handler);
    return *this;
  }

  bool HasListeners() const { return handlers_ != nullptr; }
  size_t Count() const { return handlers_ ? handlers_->size() : 0; }
  void Clear() {
    if (!handlers_) return;
    const std::shared_ptr<const List> ended = std::move(handlers_);
    ownedCount_ = 0;
    for (const Handler& handler : *ended) {
      if (handler.owner().slot != 0) ListenerIndex::Unlink(handler.owner(), this);
    }
  }

  // Calls every handler whose owner is still alive; what a handler throws reaches the raiser
  // and stops the raise.
  void Invoke(const Args&... args) const {
    const std::shared_ptr<const List> snapshot = handlers_;
    if (!snapshot) return;
    if (ownedCount_ == 0) {
      for (const Handler& handler : *snapshot) handler(args...);
      return;
    }
    for (const Handler& handler : *snapshot) {
      if (!OwnerGone(handler)) handler(args...);
    }
  }
  void operator()(const Args&... args) const { Invoke(args...); }
  // Invoke for raisers whose listeners are independent: what a handler throws is logged and the
  // later handlers still run.
  void InvokeLogged(const Args&... args) const {
    const std::shared_ptr<const List> snapshot = handlers_;
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) {
      if (!OwnerGone(handler)) Guarded([&] { handler(args...); });
    }
  }

 private:
  using List = std::vector<Handler>;

  static bool OwnerGone(const Handler& handler) {
    return handler.owner().slot != 0 && !ObjectTable::Resolve(handler.owner());
  }

  // The list without `skip`; handlers whose owner ended without telling the index (an object
  // deleted outside the engine's destroy path) are left out and unlinked on the way.
  std::shared_ptr<List> Copy(const Handler* skip) {
    auto next = std::make_shared<List>();
    ownedCount_ = 0;
    if (!handlers_) return next;
    next->reserve(handlers_->size() + 1);
    for (const Handler& handler : *handlers_) {
      if (&handler == skip) continue;
      if (OwnerGone(handler)) {
        ListenerIndex::Unlink(handler.owner(), this);
        continue;
      }
      next->push_back(handler);
      ownedCount_ += handler.owner().slot != 0 ? 1 : 0;
    }
    return next;
  }

  std::shared_ptr<const void> DropHandlersOf(ObjectHandle owner) override {
    std::shared_ptr<const List> before = handlers_;
    if (!before) return nullptr;
    auto next = std::make_shared<List>();
    next->reserve(before->size());
    size_t owned = 0;
    for (const Handler& handler : *before) {
      if (handler.owner() == owner) continue;
      next->push_back(handler);
      owned += handler.owner().slot != 0 ? 1 : 0;
    }
    if (next->size() == before->size()) return nullptr;
    handlers_ = next->empty() ? nullptr : std::move(next);
    ownedCount_ = owned;
    return before;
  }

  std::shared_ptr<const List> handlers_;
  // Owned handlers in handlers_: a list without any is raised without looking at owners.
  size_t ownedCount_ = 0;
};

}  // namespace engine
