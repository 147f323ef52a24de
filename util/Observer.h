#pragma once
// The process-wide notifier of text topics. Each topic holds a set of callbacks; every
// operation leaves an entry (possibly empty) for the topic it names. Topics compare exactly.

#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "util/CallBackObserver.h"
#include "util/ProjectSingleton.h"

namespace Utils::Pattern {

class Observer : public ProjectSingleton<Observer> {
 public:
  void AddObserver(const std::string& topicName, CallBackObserver callback);
  void RemoveObserver(const std::string& topicName, CallBackObserver callback);
  void Notify(const std::string& topicName, const std::any& Data);
  void Notify(const std::string& topicName);

  bool HasTopic(const std::string& topicName) const { return dictObserver.contains(topicName); }

 protected:
  std::vector<CallBackObserver>& CreateListObserverForTopic(const std::string& topicName);

 private:
  // Callbacks in insertion order; callers must not rely on the order.
  std::unordered_map<std::string, std::vector<CallBackObserver>> dictObserver;
};

}  // namespace Utils::Pattern
