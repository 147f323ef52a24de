/*
 * Checks that coroutine tasks resume in the right phase and frame, pass on results and exceptions,
 * and end properly on cancellation or Clear. Test coroutines write to a Trace, which tags each
 * mark with the frame number and phase, such as "f2 frame", so one string shows both what ran and
 * when. Frames are stepped by hand: the update callback runs first, then frame waits resume, then
 * end-of-frame waits. Pending tasks and the clock are shared state, so the fixture resets them
 * around each test.
 */
#include "engine/core/Task.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Time.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::OperationCanceledException;
using engine::Task;
using engine::TaskOf;
using engine::Tasks;
using engine::TaskWait;
using kart::testing::DestroyMark;
using kart::testing::Trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One frame with the task phases: clocks, `update` (step 5), step 6, step 8.
void StepFrame(double dt, const std::function<void()>& update = {}) {
  // An omitted update is passed on as an empty function. The two resume calls sit in separate
  // phases, which is why the trace can tell "frame" from "end".
  kart::testing::StepFrame(dt, {.update = update,
                                .frame = [] { Tasks().ResumeFrame(); },
                                .endOfFrame = [] { Tasks().ResumeEndOfFrame(); }});
}

void StepFrames(int count, double dt = 0.1) {
  for (int i = 0; i < count; ++i) StepFrame(dt);
}

// The wait is taken by value so that it lives in the coroutine's frame across the suspension. The
// trace is a plain pointer and must outlive the task.
Task AwaitThenMark(Trace* trace, TaskWait wait) {
  co_await wait;
  trace->Mark("resumed");
}

Task MarkEachFrame(Trace* trace, std::string label, int frames) {
  for (int i = 0; i < frames; ++i) {
    co_await Tasks::NextFrame();
    trace->Mark(label);
  }
}

class TaskLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // Runs while the fixture's members still exist: destroying a suspended task runs the
    // destructors of its locals, and those may write to trace_.
    Tasks().Clear();
    engine::detail::ResetTime();
  }
  void Reset() {
    Tasks().Clear();
    engine::detail::ResetTime();
    // Cleared after the tasks, because destroying them can itself add marks that would otherwise
    // leak into the next case.
    trace_.lines.clear();
  }

  kart::testing::LogCapture log_;
  Trace trace_;  // outlives the tasks that TearDown ends
};

struct WaitCase {
  const char* name;
  float timeScale;
  // A factory rather than a ready wait, so that the wait is created inside frame 1's Update and
  // its delay counts from there.
  std::function<TaskWait()> wait;
  std::vector<std::string> expected;  // empty: never within the run
};

// Started in Update of frame 1; frames of 0.1 s.
TEST_F(TaskLibraryTest, EachWaitResumesInItsPhaseAndFrame) {
  // With frames of 0.1 s, a 500 ms delay issued at 0.1 s is due at 0.6 s, in frame 6. At half
  // speed the scaled clock gains 0.05 s a frame: issued at 0.05 s and due at 0.55 s, it ends in
  // frame 11. Real-time delays ignore the scale and end in frame 6 even while paused.
  const std::vector<WaitCase> cases = {
      {"scaled delay", 1.0f, [] { return Tasks::Delay(500); }, {"resumed f6 frame"}},
      {"scaled delay at half speed", 0.5f, [] { return Tasks::Delay(500); }, {"resumed f11 frame"}},
      {"scaled delay while paused", 0.0f, [] { return Tasks::Delay(500); }, {}},
      {"real-time delay at half speed",
       0.5f,
       [] { return Tasks::Delay(500, true); },
       {"resumed f6 frame"}},
      {"real-time delay while paused",
       0.0f,
       [] { return Tasks::Delay(500, true); },
       {"resumed f6 frame"}},
      {"next frame", 1.0f, [] { return Tasks::NextFrame(); }, {"resumed f2 frame"}},
      {"three frames", 1.0f, [] { return Tasks::DelayFrame(3); }, {"resumed f4 frame"}},
      {"end of this frame", 1.0f, [] { return Tasks::EndOfFrame(); }, {"resumed f1 end"}},
      {"wait until, already true",
       1.0f,
       [] { return Tasks::WaitUntil([] { return true; }); },
       {"resumed f1 frame"}},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    engine::Time::set_timeScale(c.timeScale);
    StepFrame(0.1, [&] { AwaitThenMark(&trace_, c.wait()).Forget(); });
    // Reaches frame 16, well past the latest expected resume in frame 11, so an empty expectation
    // means the wait really did not end.
    StepFrames(15);
    EXPECT_EQ(trace_.lines, c.expected);
  }
}

TEST_F(TaskLibraryTest, TaskRunsEagerlyAndResumesOncePerPass) {
  // The trace is a parameter, not a capture: parameters are stored in the coroutine's frame, while
  // captures stay in the lambda object and are lost with it.
  auto body = [](Trace* trace) -> Task {
    trace->Mark("started");
    for (int i = 0; i < 2; ++i) {
      co_await Tasks::WaitUntil([] { return true; });
      trace->Mark("until");
    }
  };
  body(&trace_).Forget();
  // The body runs up to its first co_await inside the call itself, before a frame is stepped.
  EXPECT_THAT(trace_.lines, ElementsAre("started f0 idle"));
  StepFrames(3);
  // The second WaitUntil is issued during frame 1's pass with a predicate that is already true,
  // yet it waits for frame 2. A loop of such waits therefore advances one turn per frame instead
  // of spinning.
  EXPECT_THAT(trace_.lines, ElementsAre("started f0 idle", "until f1 frame", "until f2 frame"));
}

TEST_F(TaskLibraryTest, WaitsResumeInTheOrderTheyWereIssued) {
  // These three waits of different kinds all fall due in frame 1: 100 ms is one frame of 0.1 s.
  // That leaves the order of issue to decide who resumes first.
  AwaitThenMark(&trace_, Tasks::Delay(100)).Forget();
  MarkEachFrame(&trace_, "next", 1).Forget();
  AwaitThenMark(&trace_, Tasks::WaitUntil([] { return true; })).Forget();
  StepFrame(0.1);
  EXPECT_THAT(trace_.lines, ElementsAre("resumed f1 frame", "next f1 frame", "resumed f1 frame"));
}

TaskOf<int> Answer(Trace* trace, bool wait) {
  trace->Mark("answer started");
  // Without the wait the coroutine finishes inside the call, which gives the caller an already
  // completed task to await.
  if (wait) co_await Tasks::NextFrame();
  co_return 42;
}

Task Ask(Trace* trace, bool wait) {
  const int answer = co_await Answer(trace, wait);
  trace->Mark("got " + std::to_string(answer));
}

TEST_F(TaskLibraryTest, AwaitingATaskHandsOverItsResult) {
  Ask(&trace_, true).Forget();
  StepFrames(2);
  // The inner task ends in frame 1 and its awaiter goes on in that same pass, so passing a result
  // up costs no extra frame.
  EXPECT_THAT(trace_.lines, ElementsAre("answer started f0 idle", "got 42 f1 frame"));
}

TEST_F(TaskLibraryTest, AwaitingAFinishedTaskContinuesAtOnce) {
  Task ask = Ask(&trace_, false);
  EXPECT_TRUE(ask.IsCompleted());
  EXPECT_THAT(trace_.lines, ElementsAre("answer started f0 idle", "got 42 f0 idle"));
}

// The message is taken by value because it is read after the suspension, when a caller's temporary
// string would be gone.
TaskOf<int> Fails(std::string message) {
  co_await Tasks::NextFrame();
  throw std::runtime_error(message);
}

Task Catches(Trace* trace) {
  try {
    co_await Fails("inner failed");
  } catch (const std::exception& e) {
    trace->Mark(std::string("caught ") + e.what());
  }
}

Task PassesOn() { co_await Fails("passed on"); }

TEST_F(TaskLibraryTest, AnExceptionReachesTheAwaitingTask) {
  Catches(&trace_).Forget();
  StepFrames(2);
  EXPECT_THAT(trace_.lines, ElementsAre("caught inner failed f1 frame"));
  // An exception that an awaiting task receives counts as observed and is not logged.
  EXPECT_THAT(log_.lines(), IsEmpty());
}

TEST_F(TaskLibraryTest, AnUnobservedExceptionIsLoggedOnce) {
  PassesOn().Forget();            // through an awaiting task, forgotten
  { Task dropped = PassesOn(); }  // dropped while running, as good as forgotten
  Task held = PassesOn();
  StepFrames(2);
  // Two, not three: the forgotten and the dropped task have reported, while the held one stays
  // silent because its owner could still await it.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "passed on"), 2);
  EXPECT_TRUE(held.IsCompleted());
  held.Forget();  // finished with an error nobody awaited
  // Forgetting the held task gives up the last chance to observe its error, so it is logged at
  // that moment.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "passed on"), 3);
  EXPECT_EQ(log_.lines().size(), 3u);
}

Task AwaitCancellable(Trace* trace, TaskWait wait) {
  try {
    co_await wait;
    trace->Mark("elapsed");
  } catch (const OperationCanceledException&) {
    trace->Mark("canceled");
  }
}

struct CancelCase {
  const char* name;
  // Takes the token as an argument because each case makes a fresh source; a cancelled one would
  // end the next case's wait at once.
  std::function<TaskWait(CancellationToken)> wait;
};

TEST_F(TaskLibraryTest, CancellingResumesTheWaitWithOperationCanceled) {
  const std::vector<CancelCase> cases = {
      {"scaled delay", [](CancellationToken t) { return Tasks::Delay(1000, false, t); }},
      {"real-time delay", [](CancellationToken t) { return Tasks::Delay(1000, true, t); }},
      {"frames", [](CancellationToken t) { return Tasks::DelayFrame(50, t); }},
      {"wait until", [](CancellationToken t) { return Tasks::WaitUntil([] { return false; }, t); }},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    CancellationTokenSource source;
    AwaitCancellable(&trace_, c.wait(source.Token())).Forget();
    StepFrame(0.1);
    // Cancel is called in Update, but the expected mark says "frame": the waiting task resumes in
    // its usual phase and not inside the Cancel call. The waits themselves would last 10 or 50
    // frames, so frame 2 can only come from cancelling.
    StepFrame(0.1, [&] { source.Cancel(); });
    StepFrames(2);
    EXPECT_THAT(trace_.lines, ElementsAre("canceled f2 frame"));
  }
}

TEST_F(TaskLibraryTest, CancelledEndOfFrameWaitResumesAtTheEndOfFrame) {
  CancellationTokenSource source;
  StepFrame(0.1, [&] {
    source.Cancel();
    // Issued after cancelling: the token is already cancelled, so it throws without waiting.
    AwaitCancellable(&trace_, Tasks::EndOfFrame(source.Token())).Forget();
  });
  CancellationTokenSource later;
  // Issued between frames and cancelled in frame 2's Update; a wait already under way keeps its
  // phase and throws at the end of that frame.
  AwaitCancellable(&trace_, Tasks::EndOfFrame(later.Token())).Forget();
  StepFrame(0.1, [&] { later.Cancel(); });
  EXPECT_THAT(trace_.lines, ElementsAre("canceled f1 update", "canceled f2 end"));
}

Task WaitsThroughAChild(Trace* trace, CancellationToken token) {
  auto child = [](CancellationToken token) -> Task { co_await Tasks::Delay(1000, false, token); };
  // The child's cancellation is rethrown here and leaves this coroutine too, so the mark below is
  // skipped.
  co_await child(token);
  trace->Mark("unreachable");
}

TEST_F(TaskLibraryTest, CancellationEndsAForgottenTaskQuietly) {
  CancellationTokenSource source;
  WaitsThroughAChild(&trace_, source.Token()).Forget();
  StepFrame(0.1, [&] { source.Cancel(); });
  StepFrames(2);
  EXPECT_THAT(trace_.lines, IsEmpty());
  // Cancellation is not treated as an error, unlike the runtime_error of a forgotten task, which
  // is logged.
  EXPECT_THAT(log_.lines(), IsEmpty());
  EXPECT_EQ(Tasks().PendingCount(), 0u);
}

TEST_F(TaskLibraryTest, TokenCopiesShareTheSourceFlag) {
  CancellationTokenSource source;
  const CancellationToken copy = source.Token();
  // A token without a source can't be cancelled, so code may accept one as a default and test it
  // like the others.
  const CancellationToken none;
  EXPECT_TRUE(copy.CanBeCanceled());
  EXPECT_FALSE(none.CanBeCanceled());
  source.Cancel();
  EXPECT_TRUE(copy.IsCancellationRequested());
  EXPECT_FALSE(none.IsCancellationRequested());
  EXPECT_THROW(copy.ThrowIfCancellationRequested(), OperationCanceledException);
}

TEST_F(TaskLibraryTest, ThrowingPredicateFailsTheTask) {
  auto body = []() -> Task {
    // The predicate runs during the frame pass. Its exception ends up in the task that waits on
    // it, and the wait leaves the queue.
    co_await Tasks::WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
  };
  body().Forget();
  StepFrame(0.1);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "bad predicate"), 1);
  EXPECT_EQ(Tasks().PendingCount(), 0u);
}

Task GuardedChild(Trace* trace) {
  // Writes its mark from the destructor, so it records when the coroutine's frame is destroyed
  // even though the body never gets past the wait.
  DestroyMark guard{trace, "child destroyed"};
  co_await Tasks::Delay(1000);
  trace->Mark("unreachable");
}

Task GuardedParent(Trace* trace) {
  DestroyMark guard{trace, "parent destroyed"};
  co_await GuardedChild(trace);
  trace->Mark("unreachable");
}

TEST_F(TaskLibraryTest, ClearDestroysPendingTasksAndTheyNeverResume) {
  GuardedParent(&trace_).Forget();
  std::vector<std::string> afterClear;
  {
    Task held = GuardedChild(&trace_);
    Tasks().Clear();
    // Copied before the block ends, to separate what Clear destroyed from what the held task adds
    // when it goes out of scope.
    afterClear = trace_.lines;
    EXPECT_EQ(Tasks().PendingCount(), 0u);
  }
  // 15 frames of 0.1 s outlast the 1000 ms delays, so a task that could still resume would have
  // marked "unreachable".
  StepFrames(15);
  EXPECT_THAT(afterClear, ElementsAre("child destroyed f0 idle", "parent destroyed f0 idle"));
  // The held task goes when its TaskOf does.
  EXPECT_THAT(trace_.lines, ElementsAre("child destroyed f0 idle", "parent destroyed f0 idle",
                                        "child destroyed f0 idle"));
}

}  // namespace
