// Routines and delayed calls started from components, inside real frames: where in the frame
// each wait resumes, and how they follow their component's life.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Runner;

// Frame methods and routines write to this one list, so their relative order can be compared.
std::vector<std::string> trace;

// Marks the phases of a frame, as landmarks between which the routine entries must fall.
class Traced : public engine::Behaviour {
 public:
  void FixedUpdate() override { trace.push_back("FixedUpdate"); }
  void Update() override { trace.push_back("Update"); }
  void LateUpdate() override { trace.push_back("LateUpdate"); }
};

// Each entry is written right after a wait ends, so its place in the trace is the place where that
// wait resumed.
engine::Routine EachWait() {
  co_await engine::NextFrame{};
  trace.push_back("next frame");
  co_await engine::WaitForEndOfFrame{};
  trace.push_back("end of frame");
  co_await engine::WaitForFixedUpdate{};
  trace.push_back("fixed step");
}

class ComponentTimers : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    trace.clear();
  }
};

TEST_F(ComponentTimers, WaitsResumeAtTheirPlaceInTheFrame) {
  auto* traced = GameObject::Create("t")->AddComponent<Traced>();
  Runner::Step(0.02f);
  traced->StartRoutine(EachWait());
  // Drops what the warm-up frame recorded, so the list holds exactly the next two frames.
  trace.clear();
  Runner::Step(0.02f);
  Runner::Step(0.02f);
  // In the first frame the routine resumes after Update, then again after LateUpdate. By then that
  // frame's fixed step has passed, so the third wait ends in the second frame, after FixedUpdate
  // and before Update.
  EXPECT_EQ(trace, (std::vector<std::string>{"FixedUpdate", "Update", "next frame", "LateUpdate",
                                             "end of frame", "FixedUpdate", "fixed step", "Update",
                                             "LateUpdate"}));
}

TEST_F(ComponentTimers, ScaledAndRealTimeWaits) {
  auto* c = GameObject::Create("t")->AddComponent<engine::Behaviour>();
  // -1 stands for "not finished", so a routine that never resumes fails the checks.
  float scaledDoneAt = -1, realDoneAt = -1;
  c->StartRoutine([](float* at) -> engine::Routine {
    co_await engine::WaitForSeconds(1.0f);
    *at = engine::Time::unscaledTime();
  }(&scaledDoneAt));
  c->StartRoutine([](float* at) -> engine::Routine {
    co_await engine::WaitForSecondsRealtime(1.0f);
    *at = engine::Time::unscaledTime();
  }(&realDoneAt));
  // At half speed, 1 s of game time takes 2 s of unscaled time, while the real-time wait still
  // takes 1 s. The 2.5 s run below covers both.
  engine::Time::set_timeScale(0.5f);
  Runner::RunFor(2.5f, 0.1f);
  EXPECT_NEAR(realDoneAt, 1.0f, 1e-4f);
  EXPECT_NEAR(scaledDoneAt, 2.0f, 1e-4f);
}

TEST_F(ComponentTimers, RoutinesStopWithDeactivationAndDestructionButNotDisabling) {
  GameObject* go = GameObject::Create("t");
  auto* c = go->AddComponent<engine::Behaviour>();
  int ticks = 0;
  // Counts before its first wait, so starting it already adds one tick. The counter's address
  // comes in as a parameter, which the coroutine frame keeps.
  auto counter = [](int* n) -> engine::Routine {
    for (;;) {
      ++*n;
      co_await engine::NextFrame{};
    }
  };
  c->StartRoutine(counter(&ticks));
  c->set_enabled(false);
  Runner::StepFrames(2);
  // One tick from the start plus one for each of the two frames.
  EXPECT_EQ(ticks, 3);  // disabling alone keeps it going
  go->SetActive(false);
  Runner::StepFrames(2);
  EXPECT_EQ(ticks, 3);
  // Activation does not revive the old routine: the start below gives tick 4, and a revived one
  // would push the final count past 5.
  go->SetActive(true);
  EXPECT_FALSE(c->StartRoutine(counter(&ticks)) == engine::RoutineHandle{});
  engine::Destroy(c);
  Runner::StepFrames(3);
  EXPECT_EQ(ticks, 5);  // started (4), resumed once in the frame it was destroyed (5)
}

TEST_F(ComponentTimers, RoutineOnAnInactiveObjectIsRefused) {
  GameObject* go = GameObject::Create("t");
  auto* c = go->AddComponent<engine::Behaviour>();
  go->SetActive(false);
  bool ran = false;
  auto handle = c->StartRoutine([](bool* r) -> engine::Routine {
    *r = true;
    co_return;
  }(&ran));
  // A refused start gives an empty handle and the routine body is not entered at all.
  EXPECT_FALSE(handle);
  EXPECT_FALSE(ran);
  EXPECT_EQ(log.CountContaining("inactive"), 1);
}

class Timer : public engine::Behaviour {
 public:
  std::vector<float> firedAt;
  void Awake() override {
    // Invoke finds its target by text, so the name has to be registered before use. Awake is early
    // enough: the tests invoke "Fire" right after AddComponent, without a frame in between.
    RegisterInvocable("Fire", [this] { firedAt.push_back(engine::Time::time()); });
  }
};

TEST_F(ComponentTimers, InvokesRunOnScaledTimeAndSurviveDisablingAndDeactivation) {
  GameObject* go = GameObject::Create("t");
  auto* timer = go->AddComponent<Timer>();
  engine::Time::set_timeScale(2.0f);
  timer->InvokeRepeating("Fire", 1.0f, 1.0f);
  EXPECT_TRUE(timer->IsInvoking("Fire"));
  timer->set_enabled(false);
  go->SetActive(false);
  // 21 frames of 0.05 s at scale 2 make 2.1 s, so the calls due at 1 s and 2 s have fired and the
  // one due at 3 s has not.
  Runner::RunFor(1.05f, 0.05f);  // 2.1 s of game time
  ASSERT_EQ(timer->firedAt.size(), 2u);
  EXPECT_NEAR(timer->firedAt[0], 1.0f, 1e-4f);
  EXPECT_NEAR(timer->firedAt[1], 2.0f, 1e-4f);
  timer->CancelInvoke("Fire");
  EXPECT_FALSE(timer->IsInvoking());
}

TEST_F(ComponentTimers, InvokesEndWithTheComponentAndUnknownNamesAreLogged) {
  auto* timer = GameObject::Create("t")->AddComponent<Timer>();
  timer->Invoke("Fire", 0.5f);
  // The error is logged at the call, not when the delay is over, and names the component type as
  // well as the method.
  timer->Invoke("Missing", 0.5f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "Trying to Invoke method: Timer.Missing couldn't be called."),
            1);
  // Comes before the 0.5 s delay is over. The pending call has to go with the component, because
  // the registered function uses its this pointer.
  engine::DestroyImmediate(timer);
  Runner::RunFor(1.0f, 0.1f);
  // Nothing fired and nothing crashed.
  SUCCEED();
}

// Each object's routines and invokes are its own: ending some objects (destroyed, deactivated,
// or stopped by hand) leaves every other object's routines resuming in start order, and a new
// object made after a destroy (it may take the destroyed one's table slots) starts with nothing.
TEST_F(ComponentTimers, EndingSomeObjectsLeavesTheOthersRunningInOrder) {
  // Waits before it writes, so starting it leaves no entry. The name is taken by value, which
  // keeps it alive in the coroutine frame across the waits.
  auto marker = [](std::string name) -> engine::Routine {
    for (;;) {
      co_await engine::NextFrame{};
      trace.push_back(name);
    }
  };
  std::vector<GameObject*> objects;
  std::vector<Timer*> timers;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    objects.push_back(GameObject::Create(name));
    timers.push_back(objects.back()->AddComponent<Timer>());
    timers.back()->StartRoutine(marker(std::string(name) + "1"));
    timers.back()->StartRoutine(marker(std::string(name) + "2"));
    timers.back()->InvokeRepeating("Fire", 0.0f, 0.01f);
  }
  Runner::Step(0.02f);
  trace.clear();
  // Ends three objects in three ways: "b" is destroyed, "c" deactivated and "d" stopped by hand.
  // Only "a" and "e" keep their routines.
  engine::DestroyImmediate(objects[1]);
  objects[2]->SetActive(false);
  timers[3]->StopAllRoutines();
  Timer* late = GameObject::Create("late")->AddComponent<Timer>();
  // Checked before anything is started on it, so a leftover from a destroyed object would show up
  // here.
  EXPECT_EQ(engine::Routines().Count(late), 0u);
  EXPECT_FALSE(late->IsInvoking());
  late->StartRoutine(marker("late"));
  Runner::Step(0.02f);
  // Survivors keep their start order, without gaps or swaps from the removals, and "late", started
  // last, resumes last.
  EXPECT_EQ(trace, (std::vector<std::string>{"a1", "a2", "e1", "e2", "late"}));
  for (int i : {0, 4}) EXPECT_EQ(engine::Routines().Count(timers[i]), 2u);
  // Deactivation discards routines outright, while the repeating invoke of the same component
  // stays pending.
  EXPECT_EQ(engine::Routines().Count(timers[2]), 0u);
  EXPECT_TRUE(timers[2]->IsInvoking("Fire")) << "invokes survive deactivation";
  late->StopAllRoutines();
  Runner::Step(0.02f);
  // The trace was not cleared, so the five entries of the previous frame are followed by four new
  // ones, now without "late".
  EXPECT_EQ(trace,
            (std::vector<std::string>{"a1", "a2", "e1", "e2", "late", "a1", "a2", "e1", "e2"}));
}

}  // namespace
