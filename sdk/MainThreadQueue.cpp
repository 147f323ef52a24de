#include "sdk/MainThreadQueue.h"

#include <exception>
#include <memory>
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
  Open();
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
  Open();
  engine::DontDestroyOnLoad(gameObject());
}

void MainThreadQueue::OnDestroy() {
  MainThreadQueue* expected = this;
  if (shared_.compare_exchange_strong(expected, nullptr)) Close();
}

void MainThreadQueue::Update() {
  if (shared_.load(std::memory_order_relaxed) != this) return;
  while (Node* batch = TakeAll()) {
    while (batch) {
      std::unique_ptr<Node> node(batch);
      batch = static_cast<Node*>(node->next);
      currentInvoke = std::move(node->job);
      node.reset();
      if (!currentInvoke) continue;
      try {
        currentInvoke();
      } catch (...) {
        engine::Debug::LogError(
            std::string(CONSTANT::Prefix) +
            engine::Format("==>: {0}<==",
                           engine::InnermostExceptionText(std::current_exception())));
      }
    }
  }
}

MainThreadQueue::Chain::~Chain() { DeleteList(newest); }

void MainThreadQueue::Chain::Append(Node* node) {
  node->next = newest;
  newest = node;
  if (!oldest) oldest = node;
}

void MainThreadQueue::Push(Chain& chain) {
  if (!chain.newest) return;
  Link* head = jobs.load(std::memory_order_relaxed);
  do {
    if (head == &closed_) {
      chain.oldest->next = nullptr;
      engine::Debug::LogWarning(std::string(CONSTANT::Prefix) +
                                "==> No MainThreadQueue: jobs dropped <==");
      return;  // the chain deletes its jobs
    }
    chain.oldest->next = head;
  } while (!jobs.compare_exchange_weak(head, chain.newest, std::memory_order_release,
                                       std::memory_order_relaxed));
  chain.newest = chain.oldest = nullptr;
}

MainThreadQueue::Node* MainThreadQueue::TakeAll() {
  Link* head = jobs.load(std::memory_order_relaxed);
  do {
    if (head == nullptr || head == &closed_) return nullptr;
  } while (!jobs.compare_exchange_weak(head, nullptr, std::memory_order_acquire,
                                       std::memory_order_relaxed));
  // Newest first as pushed; turn it round.
  Link* oldestFirst = nullptr;
  while (head) {
    Link* next = head->next;
    head->next = oldestFirst;
    oldestFirst = head;
    head = next;
  }
  return static_cast<Node*>(oldestFirst);
}

void MainThreadQueue::Open() {
  Link* closed = &closed_;
  jobs.compare_exchange_strong(closed, nullptr, std::memory_order_acq_rel);
}

// Jobs still waiting when the queue goes are dropped with it.
void MainThreadQueue::Close() {
  Link* left = jobs.exchange(&closed_, std::memory_order_acquire);
  if (left != &closed_) DeleteList(left);
}

void MainThreadQueue::DeleteList(Link* list) {
  while (list) {
    Link* next = list->next;
    delete static_cast<Node*>(list);
    list = next;
  }
}

}  // namespace Brix
