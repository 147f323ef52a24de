#include "sdk/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "engine/core/MainThread.h"
#include "sdk/CONSTANT.h"

namespace Brix {

MainThreadQueue* MainThreadQueue::wkr() {
  if (!engine::IsMainThread()) return shared_.load(std::memory_order_acquire);
  if (MainThreadQueue* live = _wkr.Get()) return live;
  engine::Debug::LogWarning(std::string(CONSTANT::Prefix) + "==> Create MainThreadQueue <==");
  engine::GameObject* go = engine::GameObject::Create("MainThreadQueue");
  MainThreadQueue* queue = go->AddComponent<MainThreadQueue>();
  _wkr = queue;
  shared_.store(queue, std::memory_order_release);
  go->set_name("MainThreadQueue");
  engine::DontDestroyOnLoad(go);
  return queue;
}

void MainThreadQueue::Awake() {
  MainThreadQueue* registered = _wkr.Get();
  if (registered && registered->GetInstanceID() != GetInstanceID()) {
    engine::Destroy(this);
    engine::DontDestroyOnLoad(gameObject());
    return;
  }
  _wkr = gameObject()->GetComponent<MainThreadQueue>();
  shared_.store(_wkr.Get(), std::memory_order_release);
  engine::DontDestroyOnLoad(gameObject());
}

void MainThreadQueue::OnDestroy() {
  MainThreadQueue* expected = this;
  shared_.compare_exchange_strong(expected, nullptr);
}

void MainThreadQueue::Update() {
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (jobs.empty()) return;
      currentInvoke = std::move(jobs.front());
      jobs.pop_front();
    }
    if (!currentInvoke) continue;
    try {
      currentInvoke();
    } catch (...) {
      engine::Debug::LogError(std::string(CONSTANT::Prefix) +
                              engine::Format("==>: {0}<==",
                                             engine::InnermostExceptionText(std::current_exception())));
    }
  }
}

}  // namespace Brix
