// Module handlers: registration into the frame's named phases and the reset, refusals, and where
// in the frame each phase runs relative to the components' hooks.

#include "engine/core/RuntimeModules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::ModuleHandler;
using engine::RuntimeModules;
namespace phases = engine::phases;

// Global because handlers are plain functions with a context pointer; components and handlers
// append here, which gives one common order.
std::vector<std::string> calls;

// The context must point to a std::string that stays alive while the handler is registered.
void Record(void* context) { calls.push_back(*static_cast<const std::string*>(context)); }

// Marks where the component hooks run. The routine begun in Start waits for the end of that same
// frame, so it adds its line after LateUpdate.
class Hooks : public engine::Behaviour {
 public:
  void Start() override {
    calls.push_back("Start");
    StartRoutine(EndOfFrame());
  }
  void FixedUpdate() override { calls.push_back("FixedUpdate"); }
  void Update() override { calls.push_back("Update"); }
  void LateUpdate() override { calls.push_back("LateUpdate"); }

 private:
  engine::Routine EndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    calls.push_back("end-of-frame routine");
  }
};

// Handlers the test added come out again, so no other test sees them.
class RuntimeModulesTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
  void TearDown() override {
    // Registrations outlast the fixture, but their contexts point into labels_, so they must be
    // removed before the labels are freed. A test may have removed some itself; the result of
    // removing them again is ignored.
    for (const auto& [phase, handler] : added_) RuntimeModules::RemovePhaseHandler(phase, handler);
    for (const ModuleHandler& handler : resets_) RuntimeModules::RemoveResetHandler(handler);
    EngineTest::TearDown();
  }

  // Notes only accepted handlers for TearDown. The phase is kept as a view, so its text must live
  // until then, as the phase constants do.
  bool Add(std::string_view phase, ModuleHandler handler) {
    const bool added = RuntimeModules::AddPhaseHandler(phase, handler);
    if (added) added_.emplace_back(phase, handler);
    return added;
  }
  // A handler that records `label`; the label lives as long as the test.
  ModuleHandler Recorder(std::string label) {
    // Each label has its own allocation, so its address stays the same when the vector grows;
    // strings held directly in the vector would move and leave earlier handlers with dangling
    // contexts.
    labels_.push_back(std::make_unique<std::string>(std::move(label)));
    return {&Record, labels_.back().get()};
  }

  std::vector<std::pair<std::string_view, ModuleHandler>> added_;
  std::vector<ModuleHandler> resets_;
  std::vector<std::unique_ptr<std::string>> labels_;
};

TEST_F(RuntimeModulesTest, HandlersRunInTheirPhasesPlaceInTheFrame) {
  for (std::string_view phase : RuntimeModules::PhaseNames()) {
    ASSERT_TRUE(Add(phase, Recorder(std::string(phase))));
  }
  engine::GameObject::Create("hooks")->AddComponent<Hooks>();
  // Drops whatever creating the object recorded, so the list covers just the one frame.
  calls.clear();
  engine::Time::set_fixedDeltaTime(0.02f);
  engine::Runner::Step(0.02f);  // exactly one fixed step
  // A name listed twice comes once from the phase's recorder and once from the hook of the same
  // name in Hooks; as the texts are equal, the test does not show which ran first. The
  // end-of-frame routine has its own text, so its place before the EndOfFrame handler is checked.
  const std::vector<std::string> expected = {
      "SceneOperations",  "Start",       "Start",
      "FixedUpdate",      "FixedUpdate", "FixedRoutines",
      "FixedStepStreams", "PhysicsStep", "PhysicsContacts",
      "PointerEvents",    "Update",      "Update",
      "UpdateStreams",    "Routines",    "Invokes",
      "Tweens",           "Tasks",       "LateUpdate",
      "LateUpdate",       "Layout",      "end-of-frame routine",
      "EndOfFrame",       "Destroys",
  };
  EXPECT_EQ(calls, expected);
}

TEST_F(RuntimeModulesTest, FixedStepPhasesRunOncePerFixedStep) {
  ASSERT_TRUE(Add(phases::kPhysicsStep, Recorder("physics")));
  ASSERT_TRUE(Add(phases::kUpdate, Recorder("update")));
  engine::Time::set_fixedDeltaTime(0.02f);
  // 0.05 s holds two whole steps of 0.02 s and leaves 0.01 s, too little for a third.
  engine::Runner::Step(0.05f);  // two fixed steps, one update
  EXPECT_EQ(calls, (std::vector<std::string>{"physics", "physics", "update"}));
}

TEST_F(RuntimeModulesTest, HandlersOfOnePhaseRunInRegistrationOrder) {
  for (const char* label : {"first", "second", "third"}) {
    ASSERT_TRUE(Add(phases::kLayout, Recorder(label)));
  }
  engine::Runner::Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(RuntimeModulesTest, SecondRegistrationIsReportedAndChangesNothing) {
  const ModuleHandler handler = Recorder("once");
  ASSERT_TRUE(Add(phases::kTweens, handler));
  // A handler is identified by its function and context together, so the same pair is refused
  // within a phase. The single "once" after the step shows that the first registration still
  // stands and was not doubled.
  EXPECT_FALSE(Add(phases::kTweens, handler));
  EXPECT_EQ(log.CountContaining("already registered for the phase \"Tweens\""), 1);
  EXPECT_EQ(RuntimeModules::PhaseHandlerCount(phases::kTweens), 2);  // the engine's and this one
  engine::Runner::Step();
  EXPECT_EQ(calls, std::vector<std::string>{"once"});
  // The same function with another context is another handler.
  EXPECT_TRUE(Add(phases::kTweens, Recorder("other")));
}

TEST_F(RuntimeModulesTest, RefusedRegistrationsAreReported) {
  struct Case {
    std::string_view phase;
    ModuleHandler handler;
    const char* logged;
  };
  const Case cases[] = {
      {"Render", Recorder("x"), "there is no phase \"Render\""},
      {"update", Recorder("x"), "there is no phase \"update\""},  // names are exact
      {"", Recorder("x"), "there is no phase \"\""},
      {phases::kUpdate, ModuleHandler{}, "a handler without a function"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that at(0) is this case's own message and an earlier one cannot
    // satisfy the count.
    log.Clear();
    EXPECT_FALSE(Add(c.phase, c.handler)) << c.phase;
    EXPECT_EQ(log.CountContaining(c.logged), 1) << c.phase;
    EXPECT_EQ(log.lines().at(0).level, engine::LogLevel::Error);
  }
  // A full frame shows that none of the refused handlers ended up in some phase after all.
  engine::Runner::Step();
  EXPECT_TRUE(calls.empty());
}

TEST_F(RuntimeModulesTest, RemovalStopsAHandlerAndAnUnknownOneIsReported) {
  const ModuleHandler handler = Recorder("gone");
  ASSERT_TRUE(Add(phases::kUpdate, handler));
  EXPECT_TRUE(RuntimeModules::RemovePhaseHandler(phases::kUpdate, handler));
  engine::Runner::Step();
  EXPECT_TRUE(calls.empty());
  // Removing it again returns false and logs an error message, like a removal from a phase that
  // does not exist.
  EXPECT_FALSE(RuntimeModules::RemovePhaseHandler(phases::kUpdate, handler));
  EXPECT_EQ(log.CountContaining("is not registered for the phase \"Update\""), 1);
  EXPECT_FALSE(RuntimeModules::RemovePhaseHandler("Nowhere", handler));
  EXPECT_EQ(log.CountContaining("there is no phase \"Nowhere\""), 1);
}

// A handler that removes the next handler of its phase and adds one: the removed one does not
// run, the added one starts with the next frame.
struct Rewirer {
  ModuleHandler victim;
  ModuleHandler newcomer;
  // Static, so that it fits the handler's plain function pointer; the object arrives through the
  // context. It edits the list of the very phase that is running it.
  static void Run(void* context) {
    auto* self = static_cast<Rewirer*>(context);
    calls.push_back("rewirer");
    RuntimeModules::RemovePhaseHandler(phases::kLateUpdate, self->victim);
    RuntimeModules::AddPhaseHandler(phases::kLateUpdate, self->newcomer);
  }
};

TEST_F(RuntimeModulesTest, HandlersChangedWhileTheirPhaseRunsTakeEffectSafely) {
  Rewirer rewirer{Recorder("victim"), Recorder("newcomer")};
  ASSERT_TRUE(Add(phases::kLateUpdate, {&Rewirer::Run, &rewirer}));
  ASSERT_TRUE(Add(phases::kLateUpdate, rewirer.victim));
  ASSERT_TRUE(Add(phases::kLateUpdate, Recorder("after")));
  // Rewirer registers the newcomer directly and not through Add, so it is noted here by hand for
  // TearDown to remove.
  added_.emplace_back(phases::kLateUpdate, rewirer.newcomer);
  engine::Runner::Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"rewirer", "after"}));
  calls.clear();
  // Taken out before the second frame, since running again it would repeat a removal and a
  // registration already done. The newcomer then runs after "after": it joined the end of the list
  // and did not take the victim's place.
  RuntimeModules::RemovePhaseHandler(phases::kLateUpdate, {&Rewirer::Run, &rewirer});
  engine::Runner::Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"after", "newcomer"}));
}

TEST_F(RuntimeModulesTest, ResetHandlersRunOnResetAndASecondRegistrationIsReported) {
  const ModuleHandler handler = Recorder("reset");
  ASSERT_TRUE(RuntimeModules::AddResetHandler(handler));
  // Reset handlers have no helper like Add, so the test records this one for TearDown itself,
  // once, as the second registration is refused.
  resets_.push_back(handler);
  EXPECT_FALSE(RuntimeModules::AddResetHandler(handler));
  EXPECT_EQ(log.CountContaining("already registered for the engine's reset"), 1);
  engine::Runner::Reset();
  EXPECT_EQ(calls, std::vector<std::string>{"reset"});
}

}  // namespace
