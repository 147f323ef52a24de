/*
 * Drives the invoke scheduler by hand, without the engine's runner. A test registers callbacks on
 * the process-wide Invokes() instance, moves the clocks and ticks once per Frame(), then compares
 * calls_ with the expected names and frame numbers. Because the scheduler and the time state are
 * global, the fixture resets both before and after a test. Frame() raises the frame count before
 * it ticks, so the first frame is number 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/InvokeScheduler.h"
#include "engine/core/Time.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Invokes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InvokeSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Invokes().Clear();
    engine::detail::ResetTime();
  }
  void TearDown() override {
    Invokes().Clear();
    engine::detail::ResetTime();
  }

  // Advances the clocks by one frame of `dt` and runs the invoke phase.
  static void Frame(double dt) {
    engine::detail::TimeState& t = engine::detail::GetTimeState();
    ++t.frameCount;
    t.unscaledTime += dt;
    t.realtime += dt;
    // Only this clock obeys timeScale: at scale 0.5 a frame of 0.1 s adds 0.05 s to `time` but 0.1
    // s to the other two.
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    Invokes().Tick();
  }

  // A call that records "<name>@<frame>".
  std::function<void()> Record(const std::string& name) {
    // The name is copied because the callback runs after Record() has returned; the frame number
    // is read when the call runs, not when it is registered.
    return
        [this, name] { calls_.push_back(name + "@" + std::to_string(engine::Time::frameCount())); };
  }

  // A null owner stands for &owner_. Owners are passed as plain addresses, so two ints are enough
  // to tell them apart.
  void Invoke(const std::string& name, float delay, const void* owner = nullptr) {
    Invokes().Invoke(owner ? owner : &owner_, name, Record(name), delay);
  }

  int owner_ = 0;
  int otherOwner_ = 0;
  std::vector<std::string> calls_;
  kart::testing::LogCapture log_;
};

TEST_F(InvokeSchedulerTest, DueCallsRunByDueTimeThenRegistrationOrder) {
  Invoke("late", 0.3f);
  Invoke("early", 0.1f);
  Invoke("middle", 0.2f);
  Invoke("early again", 0.1f);
  Frame(0.05);
  EXPECT_THAT(calls_, IsEmpty());
  // Time is now 0.55 s, past all four delays, so a single Tick has to sort them.
  Frame(0.5);
  EXPECT_THAT(calls_, ElementsAre("early@2", "early again@2", "middle@2", "late@2"));
  EXPECT_FALSE(Invokes().IsInvoking(&owner_));
}

TEST_F(InvokeSchedulerTest, CallsFollowScaledTime) {
  engine::Time::set_timeScale(0.0f);
  Invoke("paused", 0.0f);
  Invoke("later", 0.2f);
  for (int i = 0; i < 5; ++i) Frame(0.1);
  EXPECT_THAT(calls_, ElementsAre("paused@1"));  // due at once, even with time stopped
  engine::Time::set_timeScale(0.5f);
  // Each frame now adds 0.05 s, so the 0.2 s delay is reached on the fourth of these, frame 9.
  for (int i = 0; i < 5; ++i) Frame(0.1);
  EXPECT_THAT(calls_, ElementsAre("paused@1", "later@9"));
}

// Frames of 0.1 s: accumulated rounding must not shift a call by a frame.
TEST_F(InvokeSchedulerTest, RepeatingCallKeepsItsRate) {
  // First due at 0.2 s, then every 0.3 s: 0.5 and 0.8 s, which are frames 2, 5 and 8.
  Invokes().InvokeRepeating(&owner_, "tick", Record("tick"), 0.2f, 0.3f);
  for (int i = 0; i < 9; ++i) Frame(0.1);
  EXPECT_THAT(calls_, ElementsAre("tick@2", "tick@5", "tick@8"));
  EXPECT_TRUE(Invokes().IsInvoking(&owner_, "tick"));
}

TEST_F(InvokeSchedulerTest, RepeatingCallRunsAtMostOncePerTick) {
  Invokes().InvokeRepeating(&owner_, "tick", Record("tick"), 0.0f, 0.1f);
  // One second spans ten periods of 0.1 s, yet the missed runs are not made up within the Tick.
  Frame(1.0);
  Frame(1.0);
  EXPECT_THAT(calls_, ElementsAre("tick@1", "tick@2"));
}

TEST_F(InvokeSchedulerTest, RepeatRateMustBePositive) {
  // A zero rate is refused at registration, so not even the first call, due at once, is made.
  Invokes().InvokeRepeating(&owner_, "tick", Record("tick"), 0.0f, 0.0f);
  Frame(0.1);
  EXPECT_THAT(calls_, IsEmpty());
  EXPECT_FALSE(Invokes().IsInvoking(&owner_));
  EXPECT_EQ(log_.CountContaining("repeat rate"), 1);
}

TEST_F(InvokeSchedulerTest, CancelByNameOrOwnerLeavesTheRest) {
  Invoke("a", 0.1f);
  Invoke("b", 0.1f);
  // Same name, other owner: a separate entry that neither cancel below may touch.
  Invoke("a", 0.1f, &otherOwner_);
  Invokes().CancelInvoke(&owner_, "a");
  EXPECT_FALSE(Invokes().IsInvoking(&owner_, "a"));
  EXPECT_TRUE(Invokes().IsInvoking(&owner_, "b"));
  EXPECT_TRUE(Invokes().IsInvoking(&otherOwner_, "a"));
  Invokes().CancelInvoke(&owner_);
  EXPECT_FALSE(Invokes().IsInvoking(&owner_));
  EXPECT_TRUE(Invokes().IsInvoking(&otherOwner_));
  Frame(0.2);
  EXPECT_THAT(calls_, ElementsAre("a@1"));
}

TEST_F(InvokeSchedulerTest, CallsMayChangeInvokesDuringTick) {
  // "first" schedules "added" with no delay (next Tick), cancels "cancelled" (due in this Tick) and
  // checks that it no longer counts as invoking itself.
  Invokes().Invoke(
      &owner_, "first",
      [this] {
        calls_.push_back(Invokes().IsInvoking(&owner_, "first") ? "first still invoking" : "first");
        Invoke("added", 0.0f);
        Invokes().CancelInvoke(&owner_, "cancelled");
      },
      0.1f);
  Invoke("cancelled", 0.1f);
  int repeats = 0;
  Invokes().InvokeRepeating(
      &owner_, "stops itself",
      [&] {
        if (++repeats == 2) Invokes().CancelInvoke(&owner_, "stops itself");
      },
      0.1f, 0.1f);
  Frame(0.1);
  EXPECT_THAT(calls_, ElementsAre("first"));
  Frame(0.1);
  // The third frame would bring repeats to 3 if cancelling from inside the callback did not hold.
  Frame(0.1);
  EXPECT_THAT(calls_, ElementsAre("first", "added@2"));
  EXPECT_EQ(repeats, 2);
  EXPECT_FALSE(Invokes().IsInvoking(&owner_));
}

TEST_F(InvokeSchedulerTest, ThrowingCallIsLoggedAndTheOthersGoOn) {
  Invokes().InvokeRepeating(
      &owner_, "throws", [] { throw std::runtime_error("invoke failed"); }, 0.1f, 0.1f);
  Invoke("after", 0.1f);
  Frame(0.1);
  Frame(0.1);
  EXPECT_THAT(calls_, ElementsAre("after@1"));
  // Due at 0.1 and 0.2 s: the exception ends neither the Tick nor the repetition.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "invoke failed"), 2);
  EXPECT_TRUE(Invokes().IsInvoking(&owner_, "throws"));
}

TEST_F(InvokeSchedulerTest, ClearDuringTickStopsTheRemainingCalls) {
  Invokes().Invoke(
      &owner_, "clears", [] { Invokes().Clear(); }, 0.1f);
  Invoke("dropped", 0.1f);
  Frame(0.1);
  // The second frame shows that "dropped" is gone for good and not merely postponed.
  Frame(0.1);
  EXPECT_THAT(calls_, IsEmpty());
  EXPECT_FALSE(Invokes().IsInvoking(&owner_));
}

}  // namespace
