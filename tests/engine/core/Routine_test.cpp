/*
 * Runs coroutines through the scheduler frame by frame, without the engine's own loop, and
 * compares the lines they leave in a Trace. Start runs a routine up to its first wait; after that
 * the fixed-step, frame and end-of-frame passes called by StepFrame resume it. A trace line ends
 * with the frame number and the phase, so "f2 fixed" means a fixed step of frame 2 and "f0 idle"
 * means before the first frame. The scheduler and the clocks are global, so the fixture resets
 * both around each test.
 */
#include "engine/core/Routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Routines;
using engine::WaitForEndOfFrame;
using engine::WaitForFixedUpdate;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;
using engine::WaitUntil;
using engine::WaitWhile;
using kart::testing::DestroyMark;
using kart::testing::Trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One frame as the frame loop runs it: clocks, fixed steps, `update` (step 5), step 6, step 8.
void StepFrame(double dt, const std::function<void()>& update = {}) {
  kart::testing::StepFrame(dt, {.fixedStep = [] { Routines().ResumeFixedStep(); },
                                .update = update,
                                .frame = [] { Routines().ResumeFrame(); },
                                .endOfFrame = [] { Routines().ResumeEndOfFrame(); }});
}

void StepFrames(int count, double dt) {
  for (int i = 0; i < count; ++i) StepFrame(dt);
}

// The awaitable is taken by value so that it is stored in the coroutine frame; a reference to the
// caller's temporary would dangle once the routine suspends.
template <class Awaitable>
Routine AwaitThenMark(Trace* trace, Awaitable awaitable) {
  co_await awaitable;
  trace->Mark("resumed");
}

template <class First, class Second>
Routine AwaitTwice(Trace* trace, First first, Second second) {
  co_await first;
  trace->Mark("first");
  co_await second;
  trace->Mark("second");
}

// Waits before each mark, so it ends in the same pass as its last mark. With 0 frames it ends
// without suspending at all.
Routine MarkEachFrame(Trace* trace, std::string label, int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame{};
    trace->Mark(label);
  }
}

// Does not end by itself: the guard's "destroyed" line shows up only when something stops the
// routine or clears the scheduler.
Routine GuardedForever(Trace* trace, std::string label) {
  DestroyMark guard{trace, label + " destroyed"};
  for (;;) {
    co_await NextFrame{};
    trace->Mark(label);
  }
}

class RoutineSchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Routines().Clear();
    engine::detail::ResetTime();
  }

  // Frames of 0.25 s hold exactly two fixed steps of 0.125 s (no rounding in these clocks).
  void Reset() {
    // Destroying routines can run DestroyMark guards, which write to the trace, so the trace is
    // emptied last; otherwise those lines would count towards the next case.
    Routines().Clear();
    engine::detail::ResetTime();
    engine::Time::set_fixedDeltaTime(0.125f);
    trace_.lines.clear();
  }

  // Takes over the routine and runs it to its first wait before returning. Without an owner it is
  // filed under the fixture's own, which Count(&owner_) relies on.
  RoutineHandle Start(Routine routine, const void* owner = nullptr) {
    return Routines().Start(owner ? owner : &owner_, std::move(routine));
  }

  // Only the address matters, as the owner's identity; the value is not read.
  int owner_ = 0;
  kart::testing::LogCapture log_;
  Trace trace_;  // outlives the routines that TearDown ends
};

// Holds a factory instead of a Routine, so that the coroutine is created after Reset and inside
// the frame under test.
struct AwaitCase {
  const char* name;
  std::function<Routine(Trace*)> start;
  std::vector<std::string> expected;
};

// Each routine is started in Update of frame 1 (frames of 0.25 s).
TEST_F(RoutineSchedulerTest, EachAwaitableResumesInItsPhaseAndFrame) {
  // Update lies after the fixed steps of frame 1 but before steps 6 and 8. So a fixed-step wait
  // has to go to frame 2, while a true predicate and the end of frame are still served in frame 1.
  // NextFrame has to let that step 6 pass. The clock reads 0.25 at the start, so 0.5 s is due at
  // 0.75, which is frame 3.
  const std::vector<AwaitCase> cases = {
      {"next frame", [](Trace* t) { return AwaitThenMark(t, NextFrame{}); }, {"resumed f2 frame"}},
      {"scaled seconds (0.25 + 0.5)",
       [](Trace* t) { return AwaitThenMark(t, WaitForSeconds(0.5f)); },
       {"resumed f3 frame"}},
      {"real-time seconds",
       [](Trace* t) { return AwaitThenMark(t, WaitForSecondsRealtime(0.5f)); },
       {"resumed f3 frame"}},
      {"end of this frame",
       [](Trace* t) { return AwaitThenMark(t, WaitForEndOfFrame{}); },
       {"resumed f1 end"}},
      {"next fixed step",
       [](Trace* t) { return AwaitThenMark(t, WaitForFixedUpdate{}); },
       {"resumed f2 fixed"}},
      {"wait until, already true: this frame's step 6",
       [](Trace* t) { return AwaitThenMark(t, WaitUntil([] { return true; })); },
       {"resumed f1 frame"}},
      {"wait while, already false: this frame's step 6",
       [](Trace* t) { return AwaitThenMark(t, WaitWhile([] { return false; })); },
       {"resumed f1 frame"}},
  };
  for (const AwaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    StepFrame(0.25, [&] { Start(c.start(&trace_)); });
    // Runs past the latest expected frame, so a late or repeated resumption would also show in the
    // trace.
    StepFrames(4, 0.25);
    EXPECT_EQ(trace_.lines, c.expected);
  }
}

// A wait issued during a pass is never served by that same pass.
TEST_F(RoutineSchedulerTest, AWaitIssuedDuringAPassWaitsForTheNextOne) {
  // A frame has two fixed steps, so the second fixed wait is served by the other step of frame 2.
  // NextFrame issued in a fixed step of frame 2 skips the step 6 still to come in that frame and
  // resumes in frame 3; issued at the end of frame 1, it resumes in frame 2.
  const std::vector<AwaitCase> cases = {
      {"next frame twice",
       [](Trace* t) { return AwaitTwice(t, NextFrame{}, NextFrame{}); },
       {"first f2 frame", "second f3 frame"}},
      {"wait until twice",
       [](Trace* t) {
         // Both predicates are true from the start, so only the rule of one wait per pass keeps
         // the second from resuming in frame 1.
         return AwaitTwice(t, WaitUntil([] { return true; }), WaitUntil([] { return true; }));
       },
       {"first f1 frame", "second f2 frame"}},
      {"end of frame twice",
       [](Trace* t) { return AwaitTwice(t, WaitForEndOfFrame{}, WaitForEndOfFrame{}); },
       {"first f1 end", "second f2 end"}},
      {"fixed step twice: the second step of the same frame",
       [](Trace* t) { return AwaitTwice(t, WaitForFixedUpdate{}, WaitForFixedUpdate{}); },
       {"first f2 fixed", "second f2 fixed"}},
      {"next frame from a fixed step is the next frame",
       [](Trace* t) { return AwaitTwice(t, WaitForFixedUpdate{}, NextFrame{}); },
       {"first f2 fixed", "second f3 frame"}},
      {"next frame from the end of frame",
       [](Trace* t) { return AwaitTwice(t, WaitForEndOfFrame{}, NextFrame{}); },
       {"first f1 end", "second f2 frame"}},
  };
  for (const AwaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    StepFrame(0.25, [&] { Start(c.start(&trace_)); });
    StepFrames(4, 0.25);
    EXPECT_EQ(trace_.lines, c.expected);
  }
}

struct ScaleCase {
  float timeScale;
  int scaledFrame;  // 0: never within the run
  int realtimeFrame;
};

// Frames of 0.1 s and a wait of 0.8f: neither the float nor the clocks' rounding (eight frames add
// up to 0.7999999999999999 s) may shift the resumption by a frame.
TEST_F(RoutineSchedulerTest, ScaledWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
  // At scale 1, eight frames of 0.1 s reach 0.8. At 0.5 a frame adds 0.05 s of scaled time, which
  // takes 16 frames; at 0 scaled time stands still. As a double, 0.8f is slightly above 0.8 while
  // the summed clock is slightly below, so an exact comparison would resume in frame 9.
  for (const ScaleCase& c :
       {ScaleCase{1.0f, 8, 8}, ScaleCase{0.5f, 16, 8}, ScaleCase{0.0f, 0, 8}}) {
    SCOPED_TRACE(c.timeScale);
    Reset();
    engine::Time::set_timeScale(c.timeScale);
    int scaledFrame = 0;
    int realtimeFrame = 0;
    // Takes its data as parameters, which are copied into the coroutine frame. Captures would stay
    // in the lambda object, and the routine would depend on that object's lifetime.
    auto recordFrame = [](int* frame, auto wait) -> Routine {
      co_await wait;
      *frame = engine::Time::frameCount();
    };
    Start(recordFrame(&scaledFrame, WaitForSeconds(0.8f)));
    Start(recordFrame(&realtimeFrame, WaitForSecondsRealtime(0.8f)));
    StepFrames(40, 0.1);
    EXPECT_EQ(scaledFrame, c.scaledFrame);
    EXPECT_EQ(realtimeFrame, c.realtimeFrame);
  }
}

TEST_F(RoutineSchedulerTest, PredicatesAreCheckedOncePerPassUntilSatisfied) {
  bool open = false;
  int checks = 0;
  // Captures by reference, so the copy kept by the wait still updates the local counter and sees
  // the later change of open.
  auto countedCheck = [&] {
    ++checks;
    return open;
  };
  Start(AwaitThenMark(&trace_, WaitUntil(countedCheck)));
  Start(AwaitThenMark(&trace_, WaitWhile([&] { return !open; })));
  StepFrames(2, 0.25);
  EXPECT_THAT(trace_.lines, IsEmpty());
  // Update comes before step 6, so the change is seen in the same frame. Three checks in three
  // frames also show that Start itself did not call the predicate.
  StepFrame(0.25, [&] { open = true; });
  EXPECT_THAT(trace_.lines, ElementsAre("resumed f3 frame", "resumed f3 frame"));
  EXPECT_EQ(checks, 3);
}

// The three waits are of different kinds but all fall due in step 6 of frame 1, so the expected
// order comes from registration alone and not from the kind of wait.
TEST_F(RoutineSchedulerTest, WaitsOfOnePhaseResumeInRegistrationOrder) {
  Start(AwaitTwice(&trace_, WaitUntil([] { return true; }), NextFrame{}));
  Start(MarkEachFrame(&trace_, "next", 2));
  Start(AwaitThenMark(&trace_, WaitForSeconds(0.25f)));
  StepFrames(2, 0.25);
  // In frame 2 they come in the order they waited again during frame 1.
  EXPECT_THAT(trace_.lines, ElementsAre("first f1 frame", "next f1 frame", "resumed f1 frame",
                                        "second f2 frame", "next f2 frame"));
}

Routine Child(Trace* trace, int frames) {
  trace->Mark("child start");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  trace->Mark("child end");
}

Routine Parent(Trace* trace) {
  trace->Mark("parent start");
  // The returned Routine is a temporary that lives in this coroutine's frame until the co_await
  // completes, so destroying the parent destroys a suspended child with it.
  co_await Child(trace, 2);
  trace->Mark("parent after child");
}

TEST_F(RoutineSchedulerTest, NestedRoutineRunsInsideItsParent) {
  RoutineHandle parent = Start(Parent(&trace_));
  // Only the outer routine is counted; the child is part of it. When the child ends in frame 2,
  // the parent goes on in the same pass without losing a frame.
  EXPECT_EQ(Routines().Count(&owner_), 1u);
  StepFrames(3, 0.25);
  EXPECT_THAT(trace_.lines, ElementsAre("parent start f0 idle", "child start f0 idle",
                                        "child end f2 frame", "parent after child f2 frame"));
  EXPECT_FALSE(parent);
}

// Waits a frame before throwing, so the error arises while the scheduler resumes the child and not
// during Start.
Routine FailingChild() {
  co_await NextFrame{};
  throw std::runtime_error("child failed");
}

Routine CatchingParent(Trace* trace) {
  try {
    co_await FailingChild();
  } catch (const std::exception& e) {
    trace->Mark(std::string("caught ") + e.what());
  }
}

Routine NonCatchingParent(Trace* trace) {
  co_await FailingChild();
  trace->Mark("unreachable");
}

TEST_F(RoutineSchedulerTest, NestedRoutineErrorReachesTheParent) {
  Start(CatchingParent(&trace_));
  RoutineHandle failing = Start(NonCatchingParent(&trace_));
  StepFrames(2, 0.25);
  EXPECT_THAT(trace_.lines, ElementsAre("caught child failed f1 frame"));
  EXPECT_FALSE(failing);
  // One line for two failures: the caught error is not logged, and the other is logged once
  // although it passes through two routines.
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "child failed"), 1);
}

Routine GuardedChild(Trace* trace) {
  DestroyMark guard{trace, "child destroyed"};
  for (;;) co_await NextFrame{};
}

Routine GuardedParent(Trace* trace) {
  DestroyMark guard{trace, "parent destroyed"};
  co_await GuardedChild(trace);
}

TEST_F(RoutineSchedulerTest, StoppingAParentDestroysTheNestedRoutine) {
  RoutineHandle parent = Start(GuardedParent(&trace_));
  StepFrame(0.25);
  Routines().Stop(parent);
  // The child goes first: it is held by a temporary created after the parent's guard, and C++
  // destroys in reverse order.
  EXPECT_THAT(trace_.lines, ElementsAre("child destroyed f1 idle", "parent destroyed f1 idle"));
  EXPECT_EQ(Routines().Count(), 0u);
}

Routine AwaitHandle(Trace* trace, RoutineHandle other) {
  co_await other;
  trace->Mark("other ended");
}

// The worker ends right after its second mark, and the waiter resumes in that same pass of frame
// 2.
TEST_F(RoutineSchedulerTest, AwaitingAHandleResumesWhenThatRoutineEnds) {
  RoutineHandle worker = Start(MarkEachFrame(&trace_, "worker", 2));
  Start(AwaitHandle(&trace_, worker));
  StepFrames(3, 0.25);
  EXPECT_THAT(trace_.lines,
              ElementsAre("worker f1 frame", "worker f2 frame", "other ended f2 frame"));
}

TEST_F(RoutineSchedulerTest, AwaitingAHandleResumesWhenThatRoutineIsStopped) {
  RoutineHandle worker = Start(MarkEachFrame(&trace_, "worker", 10));
  Start(AwaitHandle(&trace_, worker));
  // Stopping counts as ending for a waiter. The stop happens in Update, so step 6 of the same
  // frame serves it.
  StepFrame(0.25, [&] { Routines().Stop(worker); });
  EXPECT_THAT(trace_.lines, ElementsAre("other ended f1 frame"));
}

TEST_F(RoutineSchedulerTest, AwaitingAFinishedHandleContinuesAtOnce) {
  // With no frames to wait for, the body finishes inside Start and the handle is already false
  // when Start returns.
  RoutineHandle finished = Start(MarkEachFrame(&trace_, "never", 0));
  EXPECT_FALSE(finished);
  Start(AwaitHandle(&trace_, finished));
  EXPECT_THAT(trace_.lines, ElementsAre("other ended f0 idle"));
}

// Gets a pointer because the handle exists only after Start has returned; the first wait keeps the
// body from reading it earlier.
Routine StopsItself(Trace* trace, const RoutineHandle* self) {
  DestroyMark guard{trace, "destroyed"};
  co_await NextFrame{};
  // A running coroutine's frame cannot be destroyed under it. Stop makes IsRunning false at once,
  // the body continues to its next co_await, and there it is destroyed.
  Routines().Stop(*self);
  trace->Mark(Routines().IsRunning(*self) ? "still running" : "stopped");
  co_await NextFrame{};
  trace->Mark("unreachable");
}

TEST_F(RoutineSchedulerTest, RoutineStoppedFromInsideEndsAtItsNextWait) {
  RoutineHandle self;
  self = Start(StopsItself(&trace_, &self));
  StepFrames(3, 0.25);
  EXPECT_THAT(trace_.lines, ElementsAre("stopped f1 frame", "destroyed f1 frame"));
  EXPECT_FALSE(self);
}

// The predicate stops the routine and still returns true. The stop wins: the frame is destroyed
// and the code after the wait does not run.
TEST_F(RoutineSchedulerTest, PredicateMayStopItsOwnRoutine) {
  RoutineHandle self;
  auto body = [](Trace* trace, const RoutineHandle* self) -> Routine {
    DestroyMark guard{trace, "destroyed"};
    co_await WaitUntil([self] {
      Routines().Stop(*self);
      return true;
    });
    trace->Mark("unreachable");
  };
  self = Start(body(&trace_, &self));
  StepFrames(2, 0.25);
  EXPECT_THAT(trace_.lines, ElementsAre("destroyed f1 frame"));
}

Routine StopsOther(Trace* trace, const RoutineHandle* other) {
  co_await NextFrame{};
  Routines().Stop(*other);
  trace->Mark("stopper");
}

// The stopper is started first, so it runs while the victim is still waiting its turn in the same
// pass. The victim is suspended, so Stop destroys it inside the call, before "stopper" is marked.
TEST_F(RoutineSchedulerTest, RoutineStoppedByAnotherDuringThePassDoesNotResume) {
  RoutineHandle victim;
  Start(StopsOther(&trace_, &victim));
  victim = Start(GuardedForever(&trace_, "victim"));
  StepFrames(2, 0.25);
  EXPECT_THAT(trace_.lines, ElementsAre("victim destroyed f1 frame", "stopper f1 frame"));
}

Routine StopsItsOwner(Trace* trace, const void* owner) {
  DestroyMark guard{trace, "stopper destroyed"};
  co_await NextFrame{};
  Routines().StopAll(owner);
  trace->Mark("stopper continues");
}

// StopAll destroys the suspended sibling immediately, but the calling routine runs on to its end,
// and only then does its guard fire. The stranger has another owner and keeps running.
TEST_F(RoutineSchedulerTest, StopAllEndsOnlyThatOwnersRoutinesEvenFromInsideOne) {
  int other = 0;
  Start(StopsItsOwner(&trace_, &owner_));
  Start(GuardedForever(&trace_, "sibling"));
  Start(GuardedForever(&trace_, "stranger"), &other);
  EXPECT_EQ(Routines().Count(&owner_), 2u);
  StepFrames(2, 0.25);
  EXPECT_THAT(trace_.lines,
              ElementsAre("sibling destroyed f1 frame", "stopper continues f1 frame",
                          "stopper destroyed f1 frame", "stranger f1 frame", "stranger f2 frame"));
  EXPECT_EQ(Routines().Count(&owner_), 0u);
  EXPECT_EQ(Routines().Count(&other), 1u);
}

Routine ThrowsAtOnce() {
  throw std::runtime_error("boom");
  // Not reached, but it makes this function a coroutine. Without it the exception would leave the
  // plain call to make() in the test instead of arising inside the routine.
  co_return;
}

Routine ThrowsAfterAFrame() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

Routine PredicateThrows() {
  // The return type is spelled out because a body that only throws would be deduced as void.
  co_await WaitUntil([]() -> bool { throw std::runtime_error("boom"); });
}

TEST_F(RoutineSchedulerTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  // The errors arise in three places: inside Start, in a resumed body, and while a pass checks a
  // predicate.
  const std::vector<std::pair<const char*, std::function<Routine()>>> cases = {
      {"before the first wait", ThrowsAtOnce},
      {"after a frame", ThrowsAfterAFrame},
      {"in a wait predicate", PredicateThrows},
  };
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    Reset();
    // Reset leaves the log alone, so it is cleared here to keep the count of 1 per case.
    log_.Clear();
    Start(MarkEachFrame(&trace_, "neighbour", 2));
    RoutineHandle failing = Start(make());
    StepFrames(2, 0.25);
    EXPECT_FALSE(failing);
    EXPECT_EQ(log_.Count(engine::LogLevel::Error, "boom"), 1);
    EXPECT_THAT(trace_.lines, ElementsAre("neighbour f1 frame", "neighbour f2 frame"));
  }
}

TEST_F(RoutineSchedulerTest, ClearDestroysEveryRoutine) {
  int other = 0;
  RoutineHandle first = Start(GuardedForever(&trace_, "a"));
  Start(GuardedForever(&trace_, "b"), &other);
  Routines().Clear();
  // A frame after Clear shows that nothing is left to resume.
  StepFrame(0.25);
  EXPECT_THAT(trace_.lines, ElementsAre("a destroyed f0 idle", "b destroyed f0 idle"));
  EXPECT_FALSE(first);
  EXPECT_EQ(Routines().Count(), 0u);
}

}  // namespace
