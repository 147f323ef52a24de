/*
 * Walks the same authored list twice, in Awake and again in Start, and each pass acts only on the
 * entry types that belong to it. Both immediate and delayed entries end in Activate.
 */
#include "gameplay/world/ActivationObjectManager.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TaskScheduler.h"

namespace Scripts::Manager {

void ActivationObjectManager::Awake() {
  for (const ObjectActive& entry : ActiveWhenStart) {
    if (entry.ActiveType == ActiveType::awake) Activate(entry);
  }
}

void ActivationObjectManager::Start() {
  for (const ObjectActive& entry : ActiveWhenStart) {
    switch (entry.ActiveType) {
      case ActiveType::start:
        Activate(entry);
        break;
      case ActiveType::delay1fame:
        // The entry is captured by value because the callback runs frames later, when the loop's
        // reference is gone. Its object is looked up only then, so an entry left without one by
        // that time is logged.
        DelayFame(1, [entry] { Activate(entry); }).Forget();
        break;
      case ActiveType::delay5fame:
        DelayFame(5, [entry] { Activate(entry); }).Forget();
        break;
      case ActiveType::awake:
        break;
    }
  }
}

engine::Task ActivationObjectManager::DelayFame(int fameDelay, std::function<void()> OnComplete) {
  co_await engine::Tasks::DelayFrame(fameDelay);
  if (OnComplete) OnComplete();
}

void ActivationObjectManager::Activate(const ObjectActive& entry) {
  if (engine::Component* target = entry.Object.Get()) {
    target->gameObject()->SetActive(true);
    return;
  }
  engine::Debug::LogError(
      "ActivationObjectManager -> Activate : an entry has no object to activate");
}

}  // namespace Scripts::Manager
