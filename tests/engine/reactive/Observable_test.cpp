// Frame streams: when in the frame they emit, what they emit, and the operator chain.

#include "engine/reactive/Observable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Observable;

// Probes are created by type with no constructor arguments, so they reach the running test's trace
// through this pointer. It is valid from SetUp to TearDown.
std::vector<std::string>* g_trace = nullptr;

// Marks the frame phases it runs in.
class PhaseProbe : public engine::Component {
 public:
  void FixedUpdate() override { g_trace->push_back("FixedUpdate"); }
  void Update() override { g_trace->push_back("Update"); }
  void LateUpdate() override { g_trace->push_back("LateUpdate"); }
};

class ObservableTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_trace = &trace;
  }
  void TearDown() override {
    // The base teardown runs while the pointer is still set, so a probe called during it would
    // still find the vector.
    EngineTest::TearDown();
    g_trace = nullptr;
  }
  std::vector<std::string> trace;
};

TEST_F(ObservableTest, EveryUpdateEmitsOncePerFrameBetweenUpdateAndLateUpdate) {
  engine::GameObject::Create("probe")->AddComponent<PhaseProbe>();
  Observable::EveryUpdate().Subscribe(
      [this](std::int64_t n) { trace.push_back("update stream " + std::to_string(n)); });
  // Two frames of 0.1 s add up to 0.2 s, well short of one 1.0 s step, which keeps FixedUpdate out
  // of the expected trace.
  engine::Time::set_fixedDeltaTime(1.0f);  // no fixed step in these frames
  engine::Runner::StepFrames(2, 0.1f);
  EXPECT_EQ(trace, (std::vector<std::string>{"Update", "update stream 0", "LateUpdate", "Update",
                                             "update stream 1", "LateUpdate"}));
}

TEST_F(ObservableTest, EveryFixedUpdateEmitsAfterEachFixedUpdateInsideTheStep) {
  engine::GameObject::Create("probe")->AddComponent<PhaseProbe>();
  Observable::EveryFixedUpdate().Subscribe([this](std::int64_t n) {
    trace.push_back("fixed stream " + std::to_string(n) +
                    (engine::Time::inFixedTimeStep() ? " in step" : " outside"));
  });
  // Two steps use 0.04 s of the 0.05 s and a third would need 0.06 s. The stream fires inside each
  // step, before the next FixedUpdate, instead of once after both.
  engine::Runner::Step(0.05f);  // two steps of 0.02 s
  EXPECT_EQ(trace, (std::vector<std::string>{"FixedUpdate", "fixed stream 0 in step", "FixedUpdate",
                                             "fixed stream 1 in step", "Update", "LateUpdate"}));

  trace.clear();
  // With time scaled to zero no fixed time builds up, so the fixed stream falls silent while
  // Update and LateUpdate go on every frame.
  engine::Time::set_timeScale(0.0f);
  engine::Runner::StepFrames(3, 0.05f);
  EXPECT_EQ(trace, (std::vector<std::string>{"Update", "LateUpdate", "Update", "LateUpdate",
                                             "Update", "LateUpdate"}));
}

// A subscription made in Start sees the first fixed step of that frame, so a car's per-step
// flag reports its initial value at once.
class StartsAStream : public engine::Component {
 public:
  // The selector ignores the count and reads the flag afresh at each fixed step.
  // DistinctUntilChanged lets the first value through and then only changes. The lambdas hold
  // `this`, which is why the subscription is tied to the component.
  void Start() override {
    Observable::EveryFixedUpdate()
        .Select([this] { return flag; })
        .DistinctUntilChanged()
        .Subscribe([this](bool value) { seen.push_back(value); })
        .AddTo(this);
  }
  bool flag = false;
  std::vector<bool> seen;
};

TEST_F(ObservableTest, StreamStartedInStartReportsTheInitialValueOnTheFirstStep) {
  auto* car = engine::GameObject::Create("car")->AddComponent<StartsAStream>();
  engine::Runner::Step(0.02f);
  EXPECT_EQ(car->seen, std::vector<bool>{false});
  // Five more frames with the flag still false add nothing to `seen`; after the flip, five frames
  // add a single true.
  engine::Runner::StepFrames(5, 0.02f);
  car->flag = true;
  engine::Runner::StepFrames(5, 0.02f);
  EXPECT_EQ(car->seen, (std::vector<bool>{false, true}));
}

TEST_F(ObservableTest, OperatorsChainInOrder) {
  // The source value per emission, read by the chain from its count.
  const std::vector<int> source = {3, 3, 4, 4, 4, 7, 3, 3, 8, 8, 1, 8};
  struct Case {
    const char* name;
    std::vector<int> expected;
  };
  std::vector<int> distinct, evenDistinct, distinctThenEven, doubled;
  // The count is used as an index, so the number of frames stepped must not exceed the number of
  // source values.
  const auto value = [&](std::int64_t n) { return source[static_cast<size_t>(n)]; };
  const auto even = [](int v) { return v % 2 == 0; };

  Observable::EveryUpdate().Select(value).DistinctUntilChanged().Subscribe(
      [&](int v) { distinct.push_back(v); });
  Observable::EveryUpdate().Select(value).Where(even).DistinctUntilChanged().Subscribe(
      [&](int v) { evenDistinct.push_back(v); });
  Observable::EveryUpdate().Select(value).DistinctUntilChanged().Where(even).Subscribe(
      [&](int v) { distinctThenEven.push_back(v); });
  Observable::EveryUpdate()
      .Select(value)
      .Select([](int v) { return v * 2.5; })
      .Where([](double v) { return v > 9.0; })
      .Subscribe([&](double v) { doubled.push_back(static_cast<int>(v * 2)); });

  // One frame per source value, giving counts 0 to 11.
  engine::Runner::StepFrames(static_cast<int>(source.size()));

  EXPECT_EQ(distinct, (std::vector<int>{3, 4, 7, 3, 8, 1, 8}));
  // Filtering first lets a value through again once the values between were filtered out.
  EXPECT_EQ(evenDistinct, (std::vector<int>{4, 8}));
  // The source without repeats is 3, 4, 7, 3, 8, 1, 8. Dropping the odd values afterwards leaves
  // both 8s, because the 1 between them had already counted as a change.
  EXPECT_EQ(distinctThenEven, (std::vector<int>{4, 8, 8}));
  // 3 becomes 7.5 and 1 becomes 2.5, which the filter drops. 4, 7 and 8 become 10, 17.5 and 20,
  // and doubling gives the whole numbers 20, 35 and 40. Repeats stay, as this chain has no
  // DistinctUntilChanged.
  EXPECT_EQ(doubled, (std::vector<int>{20, 20, 20, 35, 40, 40, 40}));
}

TEST_F(ObservableTest, EachSubscribeOfOneDescriptionHasItsOwnCountAndState) {
  bool flag = true;
  // The description holds no progress of its own; counting and comparing begin separately with
  // each Subscribe.
  const auto stream = Observable::EveryUpdate().Select([&] { return flag; }).DistinctUntilChanged();
  std::vector<std::string> seen;
  stream.Subscribe([&](bool v) { seen.push_back(std::string("first ") + (v ? "T" : "F")); });
  engine::Runner::StepFrames(2);
  flag = false;
  engine::Runner::Step();
  stream.Subscribe([&](bool v) { seen.push_back(std::string("second ") + (v ? "T" : "F")); });
  // The flag stays false for both frames, so the first subscriber adds nothing and the second
  // reports once.
  engine::Runner::StepFrames(2);
  // The second subscriber's first value passes although the first one saw it already.
  EXPECT_EQ(seen, (std::vector<std::string>{"first T", "first F", "second F"}));

  std::vector<std::int64_t> counts;
  // Five frames have already run, yet this new subscription counts from 0.
  Observable::EveryUpdate().Subscribe([&](std::int64_t n) { counts.push_back(n); });
  engine::Runner::StepFrames(3);
  EXPECT_EQ(counts, (std::vector<std::int64_t>{0, 1, 2}));
}

}  // namespace
