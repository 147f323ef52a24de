// The loading screen: the bar's times, its conditions, the done-callbacks and the labels, on the
// virtual clock.

#include "sdk/LoadingManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using Brix::LoadingManager;
using engine::LogLevel;
using engine::Runner;
using Flags = std::vector<bool>;

const std::string kStart = "[Tovar3rdLib]==>Loading Start!<==";
const std::string kDone = "[Tovar3rdLib]==>Loading Done!<==";
const std::string kTooFast =
    "[Tovar3rdLib]==><color=yellow>Your time loading is to fast! You should call "
    "SetMaxTimeLoading first!</color><==";
const std::string kForceStop = "[Tovar3rdLib]==> <color=red>Force stop loading!</color> <==";
const std::string kAllDone = "[Tovar3rdLib]==> All condition is done! stop loading! <==";
const std::string kNoId =
    "[Tovar3rdLib]==> ID condition not exist, check number of conditon on inspector! <==";
const std::string kAlreadyStopped =
    "[Tovar3rdLib]==> Loading already stop, maybe check your game flow! <==";
const std::string kCallbackError = "[Tovar3rdLib]==> callback ondone loading error: ";

// A done-callback that records when it was called and with which flags.
struct DoneRecord {
  int calls = 0;
  float at = -1.0f;
  Flags flags;
  LoadingManager::DoneCallback Callback() {
    return [this](const Flags& f) {
      ++calls;
      at = engine::Time::unscaledTime();
      flags = f;
    };
  }
};

class LoadingManagerTest : public kart::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Build();
  }

  // A fresh engine with a new screen, for each case of a table.
  void Fresh() {
    kart::testing::ResetEngine();
    log.Clear();
    Build();
  }

  void Build() {
    engine::Application::set_version("2.3.4");
    engine::GameObject* root = engine::GameObject::Create("Loading");
    popUp = engine::GameObject::Create("PopUp");
    popUp->transform()->SetParent(root->transform());
    popUp->SetActive(false);
    auto* bar = popUp->AddComponent<engine::Slider>();
    percent = engine::GameObject::Create("Percent")->AddComponent<engine::Text>();
    version = engine::GameObject::Create("Version")->AddComponent<engine::Text>();
    manager = root->AddComponent<LoadingManager>([&](LoadingManager& m) {
      m._loadingPopUp = popUp;
      m._loading = bar;
      m._loadingText = percent;
      m._versionText = version;
    });
    slider = bar;
  }

  // Frames until the run is over; the time it ended, or nothing within `limit` seconds.
  std::optional<float> RunToEnd(float limit = 10.0f, float dt = 1.0f / 60.0f) {
    const bool ended = Runner::RunUntil([&] { return !manager->isLoadingStart(); }, limit, dt);
    if (!ended) return std::nullopt;
    return engine::Time::unscaledTime();
  }

  engine::GameObject* popUp = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* percent = nullptr;
  engine::Text* version = nullptr;
  LoadingManager* manager = nullptr;
};

TEST_F(LoadingManagerTest, RunsTakeTheirTimeOrFinishInAFifthOfASecondOnceConditionsAreDone) {
  struct Case {
    const char* name;
    float maxTime;
    int conditions;
    void (*act)(LoadingManager&);
    float endsAt;
  };
  const Case cases[] = {
      {"no condition: the whole maximum", 7.0f, 0, [](LoadingManager&) {}, 7.0f},
      {"a condition marked at once", 7.0f, 1, [](LoadingManager& m) { m.DoneCondition(0); }, 0.2f},
      // First tested 500 ms after the call, counted 1.5 s later, then 0.2 s for the rest.
      {"a predicate true at once", 7.0f, 1,
       [](LoadingManager& m) { m.DoneConditionSelf(0, [] { return true; }); }, 2.2f},
      {"one of two conditions", 3.0f, 2, [](LoadingManager& m) { m.DoneCondition(1); }, 3.0f},
      {"a stop", 7.0f, 0, [](LoadingManager& m) { m.StopLoading(); }, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    DoneRecord done;
    manager->SetMaxTimeLoading(c.maxTime)->Init(c.conditions, done.Callback());
    EXPECT_TRUE(popUp->activeSelf());
    c.act(*manager);
    const std::optional<float> end = RunToEnd();
    ASSERT_TRUE(end);
    EXPECT_NEAR(*end, c.endsAt, 0.05f);
    EXPECT_EQ(done.calls, 1);
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_EQ(slider->value(), 100.0f);
    EXPECT_EQ(log.Count(kStart), 1);
    EXPECT_EQ(log.Count(kDone), 1);
    EXPECT_EQ(log.Count(kTooFast), 0);
  }
}

TEST_F(LoadingManagerTest, TheRestAfterAStopIsItsOwnRunNotATimeLeftBehindForTheNextRun) {
  manager->SetMaxTimeLoading(7.0f)->Init(0, {});
  Runner::RunFor(1.0f);
  manager->StopLoading();
  Runner::RunFor(0.1f);
  manager->StopLoading();  // during the finish: nothing changes
  EXPECT_EQ(log.Count(kForceStop), 1);
  EXPECT_NEAR(*RunToEnd(), 1.2f, 0.05f);

  // The next run takes the set time again, without the hint.
  const float start = engine::Time::unscaledTime();
  manager->Init(0, {});
  EXPECT_FALSE(manager->isStopping());
  EXPECT_NEAR(*RunToEnd() - start, 7.0f, 0.05f);
  EXPECT_EQ(log.Count(kTooFast), 0);

  // A time no longer than the finish gets the hint and runs the whole bar in it.
  manager->SetMaxTimeLoading(0.2f)->Init(0, {});
  EXPECT_EQ(log.Count(kTooFast), 1);
  const float shortStart = engine::Time::unscaledTime();
  EXPECT_NEAR(*RunToEnd() - shortStart, 0.2f, 0.05f);
}

TEST_F(LoadingManagerTest, AMaximumTimeOfZeroOrBelowIsRefusedAndTheOldOneKept) {
  const float refused[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
  manager->SetMaxTimeLoading(2.0f);
  for (float time : refused) {
    log.Clear();
    manager->SetMaxTimeLoading(time);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(manager->_maxTimeLoading, 2.0f);
  }
  manager->Init(0, {});
  EXPECT_NEAR(*RunToEnd(), 2.0f, 0.05f);

  // An authored time of 0 is replaced by the default when the manager wakes.
  kart::testing::ResetEngine();
  auto* authored = engine::GameObject::Create("Authored")->AddComponent<LoadingManager>(
      [](LoadingManager& m) { m._maxTimeLoading = 0.0f; });
  EXPECT_EQ(authored->_maxTimeLoading, LoadingManager::kDefaultMaxTimeLoading);
  EXPECT_EQ(log.CountContaining("is not above 0"), 1);
}

TEST_F(LoadingManagerTest, ConditionIdsOutsideTheListAreLoggedAndLeaveTheRunAlone) {
  for (int id : {-1, 1, 5}) {
    SCOPED_TRACE(id);
    Fresh();
    DoneRecord done;
    manager->SetMaxTimeLoading(1.0f)->Init(1, done.Callback());
    manager->DoneCondition(id);
    EXPECT_EQ(log.Count(LogLevel::Error, kNoId), 1);
    EXPECT_NEAR(*RunToEnd(), 1.0f, 0.05f);
    EXPECT_EQ(done.flags, Flags{false});
  }
}

TEST_F(LoadingManagerTest, AConditionMarkedWhileTheBarIsPast99IsIgnoredWithAWarning) {
  DoneRecord done;
  manager->SetMaxTimeLoading(7.0f)->Init(1, done.Callback());
  ASSERT_TRUE(Runner::RunUntil([&] { return slider->value() >= 99.0f; }, 8.0f));
  ASSERT_LT(slider->value(), 100.0f);
  manager->DoneCondition(0);
  EXPECT_EQ(log.Count(LogLevel::Warning, kAlreadyStopped), 1);
  EXPECT_EQ(log.Count(kAllDone), 0);
  RunToEnd();
  EXPECT_EQ(done.flags, Flags{false});
}

TEST_F(LoadingManagerTest, ConditionsMarkedOutsideARunApplyToTheNextRun) {
  manager->SetMaxTimeLoading(1.0f);
  manager->DoneCondition(0);  // before any run: waits for one
  Runner::RunFor(2.0f);
  DoneRecord done;
  manager->Init(1, done.Callback());
  // Marked at the next poll, then the rest in 0.2 s.
  const float start = engine::Time::unscaledTime();
  EXPECT_LT(*RunToEnd() - start, 0.75f);
  EXPECT_EQ(done.flags, Flags{true});
  EXPECT_EQ(log.Count(kAllDone), 1);
}

TEST_F(LoadingManagerTest, APredicateThatNeverHoldsCountsAfter240SecondsForTheRunThen) {
  DoneRecord first;
  manager->SetMaxTimeLoading(7.0f)->Init(1, first.Callback());
  int asked = 0;
  manager->DoneConditionSelf(0, [&] {
    ++asked;
    return false;
  });
  EXPECT_NEAR(*RunToEnd(10.0f, 0.05f), 7.0f, 0.06f);
  EXPECT_EQ(first.flags, Flags{false});
  EXPECT_GE(asked, 13);  // polled every 0.5 s while the run was in progress
  EXPECT_LE(asked, 14);
  // About 240 s after the call the condition goes on to its marking: a run in progress then
  // counts it, 1.5 s after the last poll, and finishes in 0.2 s.
  Runner::RunFor(229.0f, 0.1f);
  DoneRecord second;
  manager->Init(1, second.Callback());
  EXPECT_NEAR(*RunToEnd(10.0f, 0.05f), 242.2f, 0.1f);
  EXPECT_EQ(second.flags, Flags{true});
}

TEST_F(LoadingManagerTest, APredicateThatThrowsIsLoggedAndCountsAsDone) {
  DoneRecord done;
  manager->SetMaxTimeLoading(7.0f)->Init(1, done.Callback());
  manager->DoneConditionSelf(0, []() -> bool { throw std::runtime_error("no network"); });
  EXPECT_NEAR(*RunToEnd(), 2.2f, 0.05f);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib]==> Error on invoke predicate waitSelfDoneCondition, error: "
                      "no network! <=="),
            1);
  EXPECT_EQ(done.flags, Flags{true});
}

TEST_F(LoadingManagerTest, DoneCallbacksRunOnceEachInOrderAfterTheRunEvenWhenOneThrows) {
  std::vector<std::string> calls;
  const auto record = [&](const char* name) {
    return [&calls, name](const Flags&) { calls.push_back(name); };
  };
  manager->SetMaxTimeLoading(7.0f)->Init(1, [&](const Flags&) {
    calls.push_back("init");
    throw std::runtime_error("broken screen");
  });
  manager->AddOnDoneLoadingAsync(record("during"));
  ASSERT_TRUE(Runner::RunUntil([&] { return slider->value() >= 99.0f; }, 8.0f));
  ASSERT_TRUE(manager->isLoadingStart());
  manager->AddOnDoneLoadingAsync(record("near the end"));
  EXPECT_TRUE(calls.empty());  // the screen is still up: nobody is told yet
  RunToEnd();
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "during", "near the end"}));
  EXPECT_EQ(log.Count(LogLevel::Error, kCallbackError + "broken screen <=="), 1);

  // After the run a callback is answered at once with the final flags; nothing runs twice.
  Flags late;
  manager->AddOnDoneLoadingAsync([&](const Flags& f) { late = f; });
  EXPECT_EQ(late, Flags{false});
  Runner::RunFor(2.0f);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(LoadingManagerTest, ACallbackAddedBeforeAShortRunIsCalledOnceAfterIt) {
  DoneRecord done;
  manager->AddOnDoneLoadingAsync(done.Callback());
  Runner::RunFor(0.6f);
  // The whole run falls between two polls of the waiting callback.
  manager->SetMaxTimeLoading(7.0f)->Init(0, {});
  manager->StopLoading();
  const float end = *RunToEnd();
  EXPECT_EQ(done.calls, 0);
  Runner::RunFor(1.0f);
  EXPECT_EQ(done.calls, 1);
  EXPECT_GT(done.at, end);
}

TEST_F(LoadingManagerTest, LabelsShowTheVersionAndThePercentage) {
  EXPECT_EQ(version->text, "Version <color=red>2.3.4</color>");
  EXPECT_EQ(manager->gameObject()->scene().name(), "DontDestroyOnLoad");
  percent->text = "old";
  manager->SetMaxTimeLoading(4.0f)->Init(0, {});
  EXPECT_EQ(percent->text, "0.0%");
  Runner::RunFor(1.0f, 0.25f);
  EXPECT_EQ(percent->text, "25.0%");
  RunToEnd();
  EXPECT_EQ(percent->text, "100.0%");
}

}  // namespace
