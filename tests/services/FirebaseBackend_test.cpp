// The stand-in remote-configuration and analytics service: its script, held completions, the
// values a fetch and an activation leave, the analytics sink and the process's client slot.

#include "services/firebase/FirebaseBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/firebase/FirebaseService.h"
#include "tests/support/EngineTest.h"

namespace {

using services::firebase::AnalyticsEvent;
using services::firebase::AnalyticsParameter;
using services::firebase::DependencyState;
using services::firebase::FailureReason;
using services::firebase::FetchStatus;
using services::firebase::FirebaseBackend;
using services::firebase::FirebaseClient;
using services::firebase::FirebaseService;
using services::firebase::RequestOutcome;

// The backend is a member, so each test starts with its own script, counters and sink, while the
// base class resets the engine around it.
class FirebaseBackendTest : public kart::testing::EngineTest {
 protected:
  // Fills in only the values. Status and reason keep their defaults, and the first test relies on
  // those defaults describing a successful fetch.
  static FirebaseBackend::FetchScript Values(FirebaseClient::ValueList values) {
    FirebaseBackend::FetchScript script;
    script.values = std::move(values);
    return script;
  }

  FirebaseBackend backend;
  std::vector<std::string> trace;
  // Builds a completion that appends "what:outcome" to the trace. The label is copied into the
  // closure, but the closure also holds this, so a completion must not run once the fixture is
  // gone.
  FirebaseClient::RequestCallback Note(std::string what) {
    return [this, what](RequestOutcome outcome) {
      trace.push_back(what + ":" + engine::EnumName(outcome));
    };
  }
};

// Fetching and activating are separate steps: the fetch reports success and a time, yet nothing is
// readable until Activate has completed.
TEST_F(FirebaseBackendTest, AFetchThenAnActivationMakeTheServerValuesActive) {
  backend.ScriptFetch(Values({{"a", "1"}, {"b", "two"}}));
  backend.Fetch(engine::TimeSpan::FromMilliseconds(0), Note("fetch"));
  EXPECT_EQ(backend.LastFetch().status, FetchStatus::Success);
  // Exact equality works because ResetEngine fixes the wall clock; with a running clock the two
  // readings could differ.
  EXPECT_EQ(backend.LastFetch().fetchedAt, engine::WallClock::UtcNow());
  EXPECT_TRUE(backend.ActiveKeys().empty()) << "active before activation";

  backend.Activate(Note("activate"));
  EXPECT_EQ(trace, (std::vector<std::string>{"fetch:Completed", "activate:Completed"}));
  EXPECT_EQ(backend.ActiveValues(), (FirebaseClient::ValueList{{"a", "1"}, {"b", "two"}}));
  EXPECT_EQ(backend.ActiveKeys(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(backend.ActiveValue("b"), "two");
  // An unknown key gives an empty optional and not an empty string, so callers can tell a missing
  // value from a blank one.
  EXPECT_EQ(backend.ActiveValue("c"), std::nullopt);
  EXPECT_EQ(backend.FetchCount(), 1);
  EXPECT_EQ(backend.ActivationCount(), 1);
}

// Each row varies the fetch status and the activation outcome, and only the row where both succeed
// may leave a value active.
TEST_F(FirebaseBackendTest, OnlyASuccessfulFetchAndACompletedActivationChangeTheValues) {
  struct Case {
    const char* name;
    FetchStatus status;
    FailureReason reason;
    RequestOutcome activation;
    bool changes;
  };
  // The pending row is scripted with Throttled on purpose: its status is not Failure, so the
  // expected reported reason is still None.
  for (const Case& c : {Case{"failed fetch", FetchStatus::Failure, FailureReason::Throttled,
                             RequestOutcome::Completed, false},
                        Case{"pending fetch", FetchStatus::Pending, FailureReason::Throttled,
                             RequestOutcome::Completed, false},
                        Case{"faulted activation", FetchStatus::Success, FailureReason::None,
                             RequestOutcome::Faulted, false},
                        Case{"success", FetchStatus::Success, FailureReason::None,
                             RequestOutcome::Completed, true}}) {
    // A new backend for each row keeps the values activated by one case from showing up in the
    // next.
    FirebaseBackend fresh;
    FirebaseBackend::FetchScript script = Values({{"k", "v"}});
    script.status = c.status;
    script.reason = c.reason;
    fresh.ScriptFetch(script);
    fresh.ScriptActivation(c.activation);
    // Both requests take a null callback here; their effects still happen and are read from the
    // backend afterwards.
    fresh.Fetch(engine::TimeSpan::FromMilliseconds(0), nullptr);
    fresh.Activate(nullptr);
    EXPECT_EQ(fresh.ActiveKeys().size(), c.changes ? 1u : 0u) << c.name;
    // A reason is only reported with a failure.
    EXPECT_EQ(fresh.LastFetch().reason,
              c.status == FetchStatus::Failure ? c.reason : FailureReason::None)
        << c.name;
  }
}

// Holding applies to requests made inside a completion too. The dependency check's callback starts
// a fetch while the first release is running, and that fetch has to wait for a second release.
TEST_F(FirebaseBackendTest, HeldCompletionsComeInRequestOrderAndLaterOnesStayHeld) {
  backend.HoldRequests(true);
  backend.CheckDependencies([this](DependencyState state) {
    trace.push_back("check:" + engine::EnumName(state));
    backend.Fetch(engine::TimeSpan::FromMilliseconds(0), Note("nested fetch"));
  });
  backend.Activate(Note("activate"));
  EXPECT_TRUE(trace.empty());
  // No fetch has been requested yet, so Pending is also the state of a backend that has never
  // fetched.
  EXPECT_EQ(backend.LastFetch().status, FetchStatus::Pending);
  ASSERT_EQ(backend.HeldCount(), 2u);

  // Releases the two completions held at this point. The check's callback adds the nested fetch,
  // which is not run in the same pass, so the held count goes from 2 to 1 and not to 0.
  backend.ReleaseHeld();
  EXPECT_EQ(trace, (std::vector<std::string>{"check:Available", "activate:Completed"}));
  EXPECT_EQ(backend.HeldCount(), 1u);
  EXPECT_EQ(backend.LastFetch().status, FetchStatus::Pending) << "the fetch is still in flight";
  // The second release completes the nested fetch, and only then does its status turn to Success.
  backend.ReleaseHeld();
  EXPECT_EQ(trace.back(), "nested fetch:Completed");
  EXPECT_EQ(backend.LastFetch().status, FetchStatus::Success);
}

TEST_F(FirebaseBackendTest, ScriptedSetUpStateAndUnreadableValues) {
  backend.ScriptDependencies(DependencyState::Disabled);
  // Starts with a value other than the scripted one, so the check below fails if the callback is
  // not run.
  DependencyState seen = DependencyState::Available;
  backend.CheckDependencies([&](DependencyState state) { seen = state; });
  EXPECT_EQ(seen, DependencyState::Disabled);
  EXPECT_EQ(backend.DependencyChecks(), 1);
  backend.TouchDefaultApp();
  EXPECT_EQ(backend.DefaultAppTouches(), 1);

  // With reads set to fail, both accessors throw. A missing key would otherwise give an empty
  // optional, as the first test shows.
  backend.FailValueReads(true);
  EXPECT_THROW(backend.ActiveValues(), std::runtime_error);
  EXPECT_THROW(backend.ActiveValue("k"), std::runtime_error);
}

// The listener gets each event as it is logged, and the sink keeps the same events for later
// queries.
TEST_F(FirebaseBackendTest, TheSinkRecordsEveryEventInOrderAndTellsItsListener) {
  std::vector<std::string> printed;
  backend.analytics().SetListener(
      [&](const AnalyticsEvent& event) { printed.push_back(event.ToText()); });
  backend.LogEvent("level_start", {AnalyticsParameter("level", 2), AnalyticsParameter("ratio", 0.5),
                                   AnalyticsParameter("play_mode", "1_2")});
  backend.LogEvent("bare", {});
  // In the text form numbers stand bare and text is quoted, so "1_2" cannot be taken for a number.
  // An event with no parameters still prints its brackets.
  EXPECT_EQ(printed, (std::vector<std::string>{
                         R"(level_start(level=2, ratio=0.5, play_mode="1_2"))", "bare()"}));
  const auto events = backend.analytics().Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].parameters[0].IsInteger());
  EXPECT_TRUE(events[0].parameters[1].IsDouble());
  EXPECT_TRUE(events[0].parameters[2].IsText());
  // Find returns a pointer to the parameter, or null when the name is absent, so dereferencing is
  // right only for names known to be there.
  EXPECT_EQ(events[0].Find("ratio")->value(), AnalyticsParameter::Value(0.5));
  EXPECT_EQ(events[0].Find("missing"), nullptr);
  EXPECT_EQ(backend.analytics().EventsNamed("bare").size(), 1u);
  backend.analytics().Clear();
  EXPECT_EQ(backend.analytics().Count(), 0u);
}

// A long session sends events without end; the sink keeps the latest ones, in order, and the
// count of all.
TEST_F(FirebaseBackendTest, TheSinkKeepsTheLatestEventsWithinItsCapacity) {
  // Sends three full capacities and 7 more, so old events have to be dropped many times over.
  constexpr size_t kSent = 3 * services::firebase::AnalyticsSink::kCapacity + 7;
  for (size_t i = 0; i < kSent; ++i) backend.LogEvent("tick", {AnalyticsParameter("i", i)});
  const auto events = backend.analytics().Events();
  ASSERT_EQ(events.size(), services::firebase::AnalyticsSink::kCapacity);
  EXPECT_EQ(backend.analytics().Count(), events.size());
  EXPECT_EQ(backend.analytics().TotalCount(), kSent);
  for (size_t i = 0; i < events.size(); ++i) {
    // The kept events are the tail of what was sent. With capacity C, 3C+7 are sent, so index 0
    // holds 2C+7 and the last index holds 3C+6.
    const size_t expected = kSent - events.size() + i;
    ASSERT_EQ(events[i].Find("i")->value(),
              AnalyticsParameter::Value(static_cast<int64_t>(expected)));
  }
  // Clear resets the running total as well as the kept events.
  backend.analytics().Clear();
  EXPECT_EQ(backend.analytics().TotalCount(), 0u);
}

// The slot is shared by the whole process. Installing null does not leave callers with null: the
// next Client call supplies a default backend, and repeated calls return that same one.
TEST_F(FirebaseBackendTest, TheServiceSlotGivesTheInstalledClientOrADefaultBackend) {
  auto mine = std::make_shared<FirebaseBackend>();
  FirebaseService::Install(mine);
  EXPECT_EQ(FirebaseService::Client(), mine);
  FirebaseService::Install(nullptr);
  const auto fallback = FirebaseService::Client();
  ASSERT_NE(fallback, nullptr);
  EXPECT_NE(fallback, mine);
  EXPECT_EQ(FirebaseService::Client(), fallback);
  // The default answers at once: available, a fetch that succeeds with no values.
  DependencyState state = DependencyState::Other;
  fallback->CheckDependencies([&](DependencyState s) { state = s; });
  EXPECT_EQ(state, DependencyState::Available);
  RequestOutcome outcome = RequestOutcome::Canceled;
  fallback->Fetch(engine::TimeSpan::FromMilliseconds(0), [&](RequestOutcome o) { outcome = o; });
  EXPECT_EQ(outcome, RequestOutcome::Completed);
  EXPECT_EQ(fallback->LastFetch().status, FetchStatus::Success);
  // Uninstalls the client again, because the slot outlives this test.
  FirebaseService::Install(nullptr);
}

}  // namespace
