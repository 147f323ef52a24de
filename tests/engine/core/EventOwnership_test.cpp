// Event handlers owned by engine objects: dropped when their owner is destroyed, whichever of
// the event and the listener goes first, and never called after that.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/ListenerIndex.h"
#include "engine/core/Runner.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::ListenerIndex;
using engine::ObjectHandle;
using Handler = engine::Event<int>::Handler;

std::vector<std::string> calls;

class Listener : public engine::Behaviour {
 public:
  void OnValue(int v) { calls.push_back(name() + std::to_string(v)); }
};

class Source : public engine::Behaviour {
 public:
  engine::Event<int> changed;
};

// A source with four handlers: one without an owner, listener a's method, a lambda owned by a's
// object, and listener b's method.
class EventOwnershipTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    source = GameObject::Create("source")->AddComponent<Source>();
    a = GameObject::Create("a")->AddComponent<Listener>();
    b = GameObject::Create("b")->AddComponent<Listener>();
    aHandle = a->handle();
    aObjectHandle = a->gameObject()->handle();
    source->changed += Handler::Lambda([](int) { calls.push_back("anyone"); });
    source->changed += Handler::Of<&Listener::OnValue>(a);
    source->changed.Add(a->gameObject(),
                        Handler::Lambda([](int) { calls.push_back("a's lambda"); }));
    source->changed += Handler::Of<&Listener::OnValue>(b);
  }

  std::vector<std::string> Raise(int value) {
    calls.clear();
    source->changed.Invoke(value);
    return calls;
  }

  Source* source = nullptr;
  Listener* a = nullptr;
  Listener* b = nullptr;
  ObjectHandle aHandle;
  ObjectHandle aObjectHandle;
};

TEST_F(EventOwnershipTest, ADestroyedListenerIsDroppedAndNeverCalled) {
  using Strings = std::vector<std::string>;
  ASSERT_EQ(Raise(1), (Strings{"anyone", "a1", "a's lambda", "b1"}));
  struct Case {
    const char* name;
    std::function<void(Listener*)> end;
    Strings raised;
  };
  const Case cases[] = {
      {"object destroyed at once",
       [](Listener* l) { engine::DestroyImmediate(l->gameObject()); },
       {"anyone", "b2"}},
      {"object destroyed at the end of the frame",
       [](Listener* l) {
         engine::Destroy(l->gameObject());
         engine::Runner::Step();
       },
       {"anyone", "b2"}},
      {"component alone destroyed",
       [](Listener* l) { engine::DestroyImmediate(l); },
       {"anyone", "a's lambda", "b2"}},
      {"object only deactivated",
       [](Listener* l) { l->gameObject()->SetActive(false); },
       {"anyone", "a2", "a's lambda", "b2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.end(a);
    EXPECT_EQ(Raise(2), c.raised);
    EXPECT_EQ(source->changed.Count(), c.raised.size());
    const size_t aLinks =
        ListenerIndex::LinkCount(aHandle) + ListenerIndex::LinkCount(aObjectHandle);
    EXPECT_EQ(aLinks, c.raised.size() - 2) << "links of a's handlers still in the list";
    EXPECT_EQ(ListenerIndex::LinkCount(b->handle()), 1u);
  }
}

TEST_F(EventOwnershipTest, WhenTheEventGoesFirstTheListenersKeepNoLinkToIt) {
  {
    engine::Event<int> plain;  // a member of no object
    plain += Handler::Of<&Listener::OnValue>(b);
    EXPECT_EQ(ListenerIndex::LinkCount(b->handle()), 2u);
  }
  EXPECT_EQ(ListenerIndex::LinkCount(b->handle()), 1u);
  engine::DestroyImmediate(source->gameObject());
  engine::Runner::Step();  // the source's memory, and its event, are gone
  EXPECT_EQ(ListenerIndex::LinkCount(aHandle), 0u);
  EXPECT_EQ(ListenerIndex::LinkCount(aObjectHandle), 0u);
  EXPECT_EQ(ListenerIndex::LinkCount(b->handle()), 0u);
  engine::DestroyImmediate(a->gameObject());  // nothing left to reach the dead event
  engine::DestroyImmediate(b->gameObject());
  engine::Runner::Step();
}

TEST_F(EventOwnershipTest, AListenerDestroyedDuringARaiseIsNotCalledLaterInIt) {
  // The first handler destroys a and removes b by hand: a is skipped, b (removed by hand) is
  // still called by this raise, as a snapshot promises; neither is called by the next.
  source->changed.Clear();
  source->changed += Handler::Lambda([this](int) {
    calls.push_back("first");
    engine::DestroyImmediate(a->gameObject());
    source->changed -= Handler::Of<&Listener::OnValue>(b);
  });
  source->changed += Handler::Of<&Listener::OnValue>(a);
  source->changed += Handler::Of<&Listener::OnValue>(b);
  EXPECT_EQ(Raise(1), (std::vector<std::string>{"first", "b1"}));
  EXPECT_EQ(Raise(2), (std::vector<std::string>{"first"}));
  EXPECT_EQ(source->changed.Count(), 1u);
  EXPECT_EQ(ListenerIndex::LinkCount(b->handle()), 0u) << "removing by hand takes the link back";
}

TEST_F(EventOwnershipTest, OwnersThatAreGoneAddNothingAndNoOwnerLastsUntilRemoved) {
  engine::Event<int>& event = source->changed;
  event.Clear();
  EXPECT_EQ(ListenerIndex::LinkCount(aHandle), 0u);
  const Handler lasting = Handler::Lambda([](int) { calls.push_back("lasting"); });
  event.Add(nullptr, lasting);
  engine::DestroyImmediate(a->gameObject());  // a's memory stays until the end of the frame
  event += Handler::Of<&Listener::OnValue>(a);
  event.Add(a, Handler::Lambda([](int) { calls.push_back("late"); }));
  EXPECT_EQ(event.Count(), 1u);
  engine::DestroyImmediate(b->gameObject());
  engine::Runner::Step();
  EXPECT_EQ(Raise(3), (std::vector<std::string>{"lasting"}));
  event -= lasting;
  EXPECT_FALSE(event.HasListeners());
}

}  // namespace
