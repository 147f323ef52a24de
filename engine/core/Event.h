#pragma once
// Event: a multicast list of delegates. Handlers run in the order they were added, on the list
// as it was when the raise began (a handler added during a raise is not called by it, one
// removed during a raise still is). Removing takes out the last equal handler. Adding and
// removing copy the list; raising does not allocate. Main thread only.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  void Add(Handler handler) {
    if (!handler) return;
    auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
    next->push_back(std::move(handler));
    handlers_ = std::move(next);
  }

  void Remove(const Handler& handler) {
    if (!handlers_) return;
    auto it = std::find(handlers_->rbegin(), handlers_->rend(), handler);
    if (it == handlers_->rend()) return;
    auto next = std::make_shared<List>(*handlers_);
    next->erase(next->begin() + (std::distance(it, handlers_->rend()) - 1));
    handlers_ = next->empty() ? nullptr : std::move(next);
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
  void Clear() { handlers_.reset(); }

  // Calls every handler; what a handler throws reaches the raiser and stops the raise.
  void Invoke(const Args&... args) const {
    const std::shared_ptr<const List> snapshot = handlers_;
    if (!snapshot) return;
    for (const Handler& handler : *snapshot) handler(args...);
  }
  void operator()(const Args&... args) const { Invoke(args...); }

 private:
  using List = std::vector<Handler>;
  std::shared_ptr<const List> handlers_;
};

}  // namespace engine
