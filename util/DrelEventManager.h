#pragma once
// The typed signal bus. Listeners of a signal type are called newest first, on a copy of the
// list taken when the dispatch starts: one subscribed during a dispatch waits for the next.
// A listener removed during a dispatch (by itself or by another, perhaps before deleting it)
// is struck from every dispatch under way, so it is never called again. Main thread only;
// what a listener throws propagates to the publisher.

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "util/DrelEventListener.h"

namespace Kovrin::EventSystem {

class DrelEventManager {
 public:
  template <class T>
  static void AddListener(DrelEventListener<T>* listener) {
    auto& list = _subscribersList()[typeid(T)];
    if (SubscriptionExists(typeid(T), listener)) return;
    list.push_back(listener);
  }

  template <class T>
  static void RemoveListener(DrelEventListener<T>* listener) {
    auto& lists = _subscribersList();
    auto it = lists.find(typeid(T));
    if (it == lists.end()) return;
    auto& list = it->second;
    auto found = std::find(list.begin(), list.end(), static_cast<DrelEventListenerBase*>(listener));
    if (found == list.end()) return;
    list.erase(found);
    if (list.empty()) lists.erase(it);
    StrikeFromDispatches(typeid(T), listener);
  }

  template <class T>
  static void TriggerEvent(T newEvent) {
    auto& lists = _subscribersList();
    auto it = lists.find(typeid(T));
    if (it == lists.end()) return;
    Dispatch dispatch{typeid(T), it->second};
    const DispatchScope scope(dispatch);
    for (size_t i = dispatch.listeners.size(); i-- > 0;) {
      // Read at call time: an earlier listener may have struck this entry.
      if (auto* listener = dynamic_cast<DrelEventListener<T>*>(dispatch.listeners[i])) {
        listener->OnDrelEvent(newEvent);
      }
    }
  }

  // Whether the type has a list at all (a type whose list became empty has none).
  static bool HasEntry(std::type_index type) { return _subscribersList().contains(type); }

 private:
  // A dispatch under way: its copy of the list, entries set to null once removed.
  struct Dispatch {
    std::type_index type;
    std::vector<DrelEventListenerBase*> listeners;
  };
  // Keeps a dispatch findable while it runs; dispatches nest, so they end in reverse order.
  class DispatchScope {
   public:
    explicit DispatchScope(Dispatch& dispatch) { Dispatches().push_back(&dispatch); }
    ~DispatchScope() { Dispatches().pop_back(); }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
  };

  static void StrikeFromDispatches(std::type_index type, DrelEventListenerBase* removed) {
    for (Dispatch* dispatch : Dispatches()) {
      if (dispatch->type != type) continue;
      std::replace(dispatch->listeners.begin(), dispatch->listeners.end(), removed,
                   static_cast<DrelEventListenerBase*>(nullptr));
    }
  }

  static std::vector<Dispatch*>& Dispatches() {
    static std::vector<Dispatch*> running;
    return running;
  }

  static bool SubscriptionExists(std::type_index type, DrelEventListenerBase* receiver) {
    auto& lists = _subscribersList();
    auto it = lists.find(type);
    if (it == lists.end()) return false;
    const auto& list = it->second;
    return std::find(list.rbegin(), list.rend(), receiver) != list.rend();
  }

  static std::unordered_map<std::type_index, std::vector<DrelEventListenerBase*>>&
  _subscribersList() {
    static std::unordered_map<std::type_index, std::vector<DrelEventListenerBase*>> lists;
    return lists;
  }
};

}  // namespace Kovrin::EventSystem
