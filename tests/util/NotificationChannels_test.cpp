// The typed signal bus and the text-topic notifier.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/DrelEventListenerWrapper.h"
#include "util/DrelEventManager.h"
#include "util/EventRegister.h"
#include "util/Observer.h"
#include "util/SimpleEventExample.h"

namespace {

using Kovrin::EventSystem::DrelEventListener;
using Kovrin::EventSystem::DrelEventManager;

struct Ping {
  int n = 0;
};

// Shared by all the listeners, so it shows the order of calls across them. The fixture clears it
// before each test.
std::vector<std::string> heard;

// Records its name before running onHear, so a call is noted even when the hook throws or changes
// the subscriptions.
struct Listener : DrelEventListener<Ping> {
  explicit Listener(std::string name) : name(std::move(name)) {}
  std::string name;
  std::function<void()> onHear;
  void OnDrelEvent(Ping) override {
    heard.push_back(name);
    if (onHear) onHear();
  }
};

class SignalBus : public ::testing::Test {
 protected:
  void SetUp() override { heard.clear(); }
  // The bus outlives the fixture and holds plain pointers to its listeners, so all four are
  // removed before they are destroyed. Removing one that is not subscribed does nothing.
  void TearDown() override {
    for (Listener* l : {&a, &b, &c, &d}) DrelEventManager::RemoveListener<Ping>(l);
  }
  Listener a{"A"}, b{"B"}, c{"C"}, d{"D"};
};

TEST_F(SignalBus, NewestFirstAndNoDuplicates) {
  DrelEventManager::AddListener<Ping>(&a);
  DrelEventManager::AddListener<Ping>(&b);
  // The repeated add neither doubles A nor moves it to the front; had it moved, the order would be
  // C, A, B.
  DrelEventManager::AddListener<Ping>(&a);  // already there
  DrelEventManager::AddListener<Ping>(&c);
  DrelEventManager::TriggerEvent(Ping{});
  EXPECT_EQ(heard, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(SignalBus, RemovingTheLastListenerDropsTheTypeEntry) {
  DrelEventManager::AddListener<Ping>(&a);
  DrelEventManager::AddListener<Ping>(&a);
  // One removal is enough after two adds, because the second add was ignored. With no listener
  // left, the entry for the type goes too.
  DrelEventManager::RemoveListener<Ping>(&a);
  EXPECT_FALSE(DrelEventManager::HasEntry(typeid(Ping)));
  DrelEventManager::RemoveListener<Ping>(&a);  // not subscribed: ignored
  DrelEventManager::TriggerEvent(Ping{});      // nobody listens: nothing happens
  EXPECT_TRUE(heard.empty());
}

// The order of calls is C, B, A. C runs first and removes itself and A, so A is skipped in this
// dispatch, while D, added in the same hook, is not called until the next one.
TEST_F(SignalBus, RemovalsDuringADispatchStrikeAtOnceAdditionsWaitForTheNext) {
  for (Listener* l : {&a, &b, &c}) DrelEventManager::AddListener<Ping>(l);
  c.onHear = [&] {
    DrelEventManager::RemoveListener<Ping>(&c);  // itself
    DrelEventManager::RemoveListener<Ping>(&a);  // another, not yet called
    DrelEventManager::AddListener<Ping>(&d);     // a new one
  };
  DrelEventManager::TriggerEvent(Ping{});
  EXPECT_EQ(heard, (std::vector<std::string>{"C", "B"}));
  heard.clear();
  c.onHear = nullptr;
  DrelEventManager::TriggerEvent(Ping{});
  // D is now the newest and comes before B; C and A stay removed.
  EXPECT_EQ(heard, (std::vector<std::string>{"D", "B"}));
}

TEST_F(SignalBus, AListenerRemovedAndDeletedByAnEarlierOneIsNotCalled) {
  auto* doomed = new Listener("doomed");
  DrelEventManager::AddListener<Ping>(doomed);
  // A is added after the doomed listener and so is called before it.
  DrelEventManager::AddListener<Ping>(&a);
  a.onHear = [&] {
    // The listener is unsubscribed before it is deleted. The running dispatch must then skip the
    // pointer, since calling it would use freed memory.
    DrelEventManager::RemoveListener<Ping>(doomed);
    delete doomed;
  };
  DrelEventManager::TriggerEvent(Ping{});
  EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
}

// The outer dispatch calls B, which starts an inner one. That calls B again and then A, which
// removes itself, so when the outer dispatch goes on it must skip A. The result is B, B, A.
TEST_F(SignalBus, ARemovalInsideANestedDispatchHoldsForTheOuterOne) {
  DrelEventManager::AddListener<Ping>(&a);
  DrelEventManager::AddListener<Ping>(&b);
  bool nested = false;
  b.onHear = [&] {
    // Stops B from starting another dispatch each time it is called, which would recurse without
    // end.
    if (nested) return;
    nested = true;
    DrelEventManager::TriggerEvent(Ping{});  // B again, then A, which leaves
  };
  a.onHear = [&] { DrelEventManager::RemoveListener<Ping>(&a); };
  DrelEventManager::TriggerEvent(Ping{});
  EXPECT_EQ(heard, (std::vector<std::string>{"B", "B", "A"}));
}

// B is the newest and throws, so the exception leaves TriggerEvent before A is reached.
TEST_F(SignalBus, WhatAListenerThrowsReachesThePublisherAndStopsTheDispatch) {
  DrelEventManager::AddListener<Ping>(&a);
  DrelEventManager::AddListener<Ping>(&b);
  b.onHear = [] { throw std::runtime_error("listener failed"); };
  EXPECT_THROW(DrelEventManager::TriggerEvent(Ping{}), std::runtime_error);
  EXPECT_EQ(heard, (std::vector<std::string>{"B"}));
}

TEST_F(SignalBus, StartAndStopListeningShorthands) {
  Kovrin::EventSystem::EventRegister::DrelEventStartListening<Ping>(&a);
  DrelEventManager::TriggerEvent(Ping{});
  Kovrin::EventSystem::EventRegister::DrelEventStopListening<Ping>(&a);
  DrelEventManager::TriggerEvent(Ping{});
  EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
}

// Turns each Ping into an int, which the wrapper passes to the callback given at construction.
struct Doubler : Kovrin::EventSystem::DrelEventListenerWrapper<std::string, int, Ping> {
  using DrelEventListenerWrapper::DrelEventListenerWrapper;
  int OnEvent(Ping ping) override { return ping.n * 2; }
};

TEST(SignalWrapper, MapsTheSignalAndStopsOnDispose) {
  std::vector<int> got;
  {
    Doubler wrapper("owner", [&](int v) { got.push_back(v); });
    // OnEvent doubles 21, so the callback receives 42. The signal after Dispose must add nothing.
    DrelEventManager::TriggerEvent(Ping{21});
    wrapper.Dispose();
    DrelEventManager::TriggerEvent(Ping{1});
  }
  {
    Doubler scoped("owner", [&](int v) { got.push_back(v); });
  }  // going away unsubscribes it
  // Would add 4 if the wrapper that has just gone out of scope were still subscribed.
  DrelEventManager::TriggerEvent(Ping{2});
  EXPECT_EQ(got, (std::vector<int>{42}));
  EXPECT_FALSE(DrelEventManager::HasEntry(typeid(Ping)));
}

TEST(SignalWrapper, SampleSignalCarriesItsValue) {
  std::vector<float> got;
  // Uses the wrapper without overriding OnEvent. The callback ignores its argument and reads the
  // shared Instance, so Trigger must have stored the vector there before notifying; x is then 3.
  Kovrin::EventSystem::DrelEventListenerWrapper<int, float, Kovrin::EventSystem::SimpleEventExample>
      wrapper(0, [&](float) {
        got.push_back(Kovrin::EventSystem::SimpleEventExample::Instance.valueEventExample.x);
      });
  Kovrin::EventSystem::SimpleEventExample::Trigger(engine::Vector2(3, 4));
  EXPECT_EQ(got, (std::vector<float>{3}));
}

// ---- Observer ------------------------------------------------------------------------------

struct Panel {
  int calls = 0;
  std::string lastData;
  // Empty data is recorded as "null". Other data must hold a std::string, as any_cast throws on a
  // different type; this is why the tests pass std::string and not a bare literal.
  void OnTopic(const std::any& data) {
    ++calls;
    lastData = data.has_value() ? std::any_cast<std::string>(data) : "null";
  }
};

using Utils::Pattern::CallBackObserver;
using Utils::Pattern::Observer;

// Callbacks are matched by method and object, not by identity, so two separately built ones count
// as the same registration.
TEST(ObserverTopics, SameMethodOfSameObjectIsRegisteredOnce) {
  Panel panel;
  Observer* observer = Observer::Instance();
  observer->AddObserver("TOPIC_A", CallBackObserver::Of<&Panel::OnTopic>(&panel));
  observer->AddObserver("TOPIC_A", CallBackObserver::Of<&Panel::OnTopic>(&panel));
  observer->Notify("TOPIC_A", std::string("data"));
  EXPECT_EQ(panel.calls, 1);
  EXPECT_EQ(panel.lastData, "data");
  observer->Notify("TOPIC_A");
  EXPECT_EQ(panel.lastData, "null");
  // A re-created callback for the same method and object removes the registered one.
  observer->RemoveObserver("TOPIC_A", CallBackObserver::Of<&Panel::OnTopic>(&panel));
  observer->Notify("TOPIC_A");
  // The two calls are the one with data and the one without; the notification after the removal
  // adds none.
  EXPECT_EQ(panel.calls, 2);
}

TEST(ObserverTopics, TopicsAreCaseSensitiveAndNotifyLeavesAnEntry) {
  Panel panel;
  Observer* observer = Observer::Instance();
  observer->AddObserver("ON_LOAD_NEW_WORLD_DONE", CallBackObserver::Of<&Panel::OnTopic>(&panel));
  observer->Notify("on_load_new_world_done");
  EXPECT_EQ(panel.calls, 0);
  // Notifying a topic that nobody observes still creates an entry for it, under its exact
  // spelling.
  EXPECT_TRUE(observer->HasTopic("on_load_new_world_done"));
  // The observer is shared and the panel is a local, so the registration is removed before the
  // panel goes away.
  observer->RemoveObserver("ON_LOAD_NEW_WORLD_DONE", CallBackObserver::Of<&Panel::OnTopic>(&panel));
}

TEST(ObserverTopics, DifferentObjectsAreDifferentCallbacks) {
  Panel first, second;
  Observer* observer = Observer::Instance();
  observer->AddObserver("TOPIC_B", CallBackObserver::Of<&Panel::OnTopic>(&first));
  observer->AddObserver("TOPIC_B", CallBackObserver::Of<&Panel::OnTopic>(&second));
  observer->Notify("TOPIC_B", std::string("x"));
  // Both panels must be called. If only the method were compared, the second registration would be
  // dropped and the sum would be 1.
  EXPECT_EQ(first.calls + second.calls, 2);
  observer->RemoveObserver("TOPIC_B", CallBackObserver::Of<&Panel::OnTopic>(&first));
  observer->RemoveObserver("TOPIC_B", CallBackObserver::Of<&Panel::OnTopic>(&second));
}

}  // namespace
