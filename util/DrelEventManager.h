#pragma once
// The typed signal bus. Listeners of a signal type are called newest first, on a copy of the
// list taken when the dispatch starts. Main thread only; what a listener throws propagates to
// the publisher.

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
  }

  template <class T>
  static void TriggerEvent(T newEvent) {
    auto& lists = _subscribersList();
    auto it = lists.find(typeid(T));
    if (it == lists.end()) return;
    const std::vector<DrelEventListenerBase*> snapshot = it->second;
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
      if (auto* listener = dynamic_cast<DrelEventListener<T>*>(*entry)) {
        listener->OnDrelEvent(newEvent);
      }
    }
  }

  // Whether the type has a list at all (a type whose list became empty has none).
  static bool HasEntry(std::type_index type) { return _subscribersList().contains(type); }

 private:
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
