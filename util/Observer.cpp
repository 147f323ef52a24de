/*
 * Keeps a list of callbacks per topic in dictObserver, and looking a topic up also creates it.
 * Adding skips a callback equal to a stored one, and removing an unknown one changes nothing.
 */
#include "util/Observer.h"

#include <algorithm>

namespace Utils::Pattern {

std::vector<CallBackObserver>& Observer::CreateListObserverForTopic(const std::string& topicName) {
  return dictObserver[topicName];
}

void Observer::AddObserver(const std::string& topicName, CallBackObserver callback) {
  auto& callbacks = CreateListObserverForTopic(topicName);
  if (std::find(callbacks.begin(), callbacks.end(), callback) == callbacks.end()) {
    callbacks.push_back(callback);
  }
}

void Observer::RemoveObserver(const std::string& topicName, CallBackObserver callback) {
  auto& callbacks = CreateListObserverForTopic(topicName);
  std::erase(callbacks, callback);
}

// Calls a snapshot, so a callback that changes the topic's set does not disturb this notify.
void Observer::Notify(const std::string& topicName, const std::any& Data) {
  // A callback removed during this notify is still called if its turn has not come.
  const std::vector<CallBackObserver> callbacks = CreateListObserverForTopic(topicName);
  for (const CallBackObserver& callback : callbacks) callback(Data);
}

// Callbacks get an empty any here, so they must check before casting it.
void Observer::Notify(const std::string& topicName) { Notify(topicName, std::any{}); }

}  // namespace Utils::Pattern
