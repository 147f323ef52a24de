// How subscribers end: Dispose, their owner's destruction, an engine reset; and what is safe
// while a stream emits.

#include "engine/reactive/Subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/StreamHub.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Observable;
using engine::Subscription;

// Each test subscribes callbacks to the per-frame or fixed-step stream, advances the engine by
// hand through Runner, then compares call counts or a list of strings with what the handles
// report. Where the lifetime of captured state matters, the callback holds the last shared_ptr to
// a token and a weak_ptr shows when it is let go. Counting supplies the plain per-frame
// subscriber, and tests chain AddTo to its result to tie it to a component or an object. Owner
// adds no behaviour: it is only a component that can be destroyed.
class Owner : public engine::Behaviour {};

class SubscriptionTest : public kart::testing::EngineTest {
 protected:
  // A per-frame subscriber that counts its calls into `calls`.
  Subscription Counting(int& calls) {
    // The counter is captured by reference, so it must outlive the last frame in which the
    // subscriber can run. Dropping the returned handle does not end the subscription.
    return Observable::EveryUpdate().Subscribe([&calls] { ++calls; });
  }
};

TEST_F(SubscriptionTest, DisposeStopsTheCallbacksAndReleasesTheCapturedState) {
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  Subscription s = Observable::EveryUpdate().Subscribe([token] { ++*token; });
  // The raw pointer reads the count without holding a reference. After the reset below, the
  // callback's copy is the sole owner, so `watch` expires exactly when the callback is destroyed;
  // from then on `counter` dangles and must not be read.
  int* counter = token.get();
  token.reset();
  engine::Runner::StepFrames(2);
  EXPECT_EQ(*counter, 2);
  EXPECT_FALSE(s.IsDisposed());

  s.Dispose();
  EXPECT_TRUE(s.IsDisposed());
  EXPECT_TRUE(watch.expired());
  s.Dispose();  // twice is harmless
  engine::Runner::StepFrames(2);
  // A default-constructed handle names no subscriber and counts as disposed.
  EXPECT_TRUE(Subscription().IsDisposed());
}

TEST_F(SubscriptionTest, AddToEndsTheSubscriberWithItsOwner) {
  auto* go = engine::GameObject::Create("car");
  auto* owner = go->AddComponent<Owner>();
  int perFrame = 0, perStep = 0, byObject = 0;
  Subscription frame = Counting(perFrame).AddTo(owner);
  Subscription step = Observable::EveryFixedUpdate().Subscribe([&] { ++perStep; }).AddTo(owner);
  Subscription object = Counting(byObject).AddTo(go);

  // Disabled or inactive owners keep their streams; only destruction ends them.
  owner->set_enabled(false);
  // A frame of 0.02 runs one fixed step here, so the per-frame and per-step counts rise together.
  engine::Runner::Step(0.02f);
  go->SetActive(false);
  engine::Runner::Step(0.02f);
  EXPECT_EQ(perFrame, 2);
  EXPECT_EQ(perStep, 2);
  EXPECT_EQ(byObject, 2);

  engine::Destroy(owner);  // at the end of the next frame: that frame still counts
  engine::Runner::Step(0.02f);
  EXPECT_TRUE(frame.IsDisposed());
  EXPECT_TRUE(step.IsDisposed());
  // This one is tied to the GameObject, not to the component, so it outlives the component's
  // destruction.
  EXPECT_FALSE(object.IsDisposed());
  engine::Runner::StepFrames(3, 0.02f);
  EXPECT_EQ(perFrame, 3);
  EXPECT_EQ(perStep, 3);
  // Two frames before the destroy, one during it and three after give 6; the component's own
  // subscribers stopped at 2 + 1 = 3.
  EXPECT_EQ(byObject, 6);

  engine::DestroyImmediate(go);
  engine::Runner::Step(0.02f);
  EXPECT_EQ(byObject, 6);
  EXPECT_TRUE(object.IsDisposed());
}

TEST_F(SubscriptionTest, AddToANullOrDestroyedOwnerEndsAtOnce) {
  auto* owner = engine::GameObject::Create("gone")->AddComponent<Owner>();
  engine::DestroyImmediate(owner->gameObject());
  int calls = 0;
  // The pointer is not null but its component is already destroyed, a different case from the
  // nullptr below.
  Subscription toDead = Counting(calls).AddTo(owner);
  Subscription toNull = Counting(calls).AddTo(nullptr);
  EXPECT_TRUE(toDead.IsDisposed());
  EXPECT_TRUE(toNull.IsDisposed());
  engine::Runner::Step();
  EXPECT_EQ(calls, 0);
}

TEST_F(SubscriptionTest, OwnedStateIsReleasedWhileFixedStepsArePaused) {
  auto* owner = engine::GameObject::Create("car")->AddComponent<Owner>();
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  Observable::EveryFixedUpdate().Subscribe([token] {}).AddTo(owner);
  token.reset();
  // At time scale 0 the fixed stream does not emit, so the release cannot wait for its next
  // emission to clear out ended subscribers.
  engine::Time::set_timeScale(0.0f);
  engine::Destroy(owner);
  engine::Runner::StepFrames(2);
  EXPECT_TRUE(watch.expired());
}

TEST_F(SubscriptionTest, SubscribingDuringAnEmissionStartsWithTheNextOne) {
  std::vector<std::string> seen;
  bool added = false;
  // The number counts a subscriber's own calls from 0, so the inner one gets 0 in the frame where
  // the outer one gets 1.
  Observable::EveryUpdate().Subscribe([&](std::int64_t n) {
    seen.push_back("outer " + std::to_string(n));
    // Without this guard every outer call would add another inner subscriber.
    if (added) return;
    added = true;
    Observable::EveryUpdate().Subscribe(
        [&](std::int64_t m) { seen.push_back("inner " + std::to_string(m)); });
  });
  engine::Runner::StepFrames(3);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"outer 0", "outer 1", "inner 0", "outer 2", "inner 1"}));
}

TEST_F(SubscriptionTest, DisposingDuringAnEmissionIsSafe) {
  // The first subscriber ends itself and the third; the second and fourth go on.
  std::vector<std::string> seen;
  // The first callback captures both handles by reference, so they are declared before it. `third`
  // may be filled in later because nothing emits until StepFrames.
  Subscription first, third;
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> firstState = alive;
  first = Observable::EveryUpdate().Subscribe([&, alive] {
    seen.push_back("first");
    first.Dispose();
    third.Dispose();
    // Still inside its own call: the captured state is kept until the emission is over.
    EXPECT_FALSE(firstState.expired());
  });
  alive.reset();
  Observable::EveryUpdate().Subscribe([&] { seen.push_back("second"); });
  third = Observable::EveryUpdate().Subscribe([&] { seen.push_back("third"); });
  Observable::EveryUpdate().Subscribe([&] { seen.push_back("fourth"); });

  engine::Runner::StepFrames(2);
  // Frame one skips the third, which was ended before its turn came; frame two runs only the
  // second and the fourth.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "fourth", "second", "fourth"}));
  EXPECT_TRUE(firstState.expired());
  EXPECT_EQ(engine::StreamHub::Of(engine::StreamKind::Update).LiveCount(), 2);
}

TEST_F(SubscriptionTest, AStaleHandleDoesNotEndTheSubscriberThatReusedItsSlot) {
  int oldCalls = 0, newCalls = 0;
  Subscription old = Counting(oldCalls);
  old.Dispose();
  Subscription reused = Counting(newCalls);
  old.Dispose();
  // AddTo with a null owner ends a live subscriber, so through a stale handle it must leave the
  // new one alone.
  old.AddTo(nullptr);
  engine::Runner::Step();
  EXPECT_EQ(newCalls, 1);
  EXPECT_FALSE(reused.IsDisposed());
  EXPECT_NE(old, reused);

  // Handles of one kind name nothing in the other.
  int stepCalls = 0;
  Subscription step = Observable::EveryFixedUpdate().Subscribe([&] { ++stepCalls; });
  EXPECT_EQ(step.kind(), engine::StreamKind::FixedUpdate);
  // Ending the per-frame subscriber must not touch the fixed-step one, whose count still reaches 1
  // below.
  reused.Dispose();
  engine::Runner::Step(0.02f);
  EXPECT_EQ(stepCalls, 1);
}

TEST_F(SubscriptionTest, EngineResetEndsEverySubscriber) {
  int perFrame = 0, perStep = 0;
  Subscription frame = Counting(perFrame);
  Subscription step = Observable::EveryFixedUpdate().Subscribe([&] { ++perStep; });
  engine::Runner::Reset();
  EXPECT_TRUE(frame.IsDisposed());
  EXPECT_TRUE(step.IsDisposed());

  int after = 0;
  Subscription fresh = Counting(after);
  frame.Dispose();  // the old handle must not reach the new subscriber
  // The frames last 0.02 so that fixed steps run too; a fixed-step subscriber that survived the
  // reset would show up in perStep.
  engine::Runner::StepFrames(2, 0.02f);
  EXPECT_EQ(perFrame, 0);
  EXPECT_EQ(perStep, 0);
  EXPECT_EQ(after, 2);
  EXPECT_FALSE(fresh.IsDisposed());
}

TEST_F(SubscriptionTest, AThrowingCallbackIsLoggedAndTheOthersRun) {
  int calls = 0, others = 0;
  // The throwing subscriber is registered first, so the other count shows that the emission
  // carries on past the exception. Throwing does not end the subscription either: it is called,
  // and logged, once in each of the two frames.
  Observable::EveryUpdate().Subscribe([&] {
    ++calls;
    throw std::runtime_error("handler failed");
  });
  Counting(others);
  engine::Runner::StepFrames(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(others, 2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "handler failed"), 2);
}

}  // namespace
