// The remote-configuration half of FireBaseBridge: start-up and the one fetch on a scripted
// client, the values before and after it, and the readers that wait for it.

#include "sdk/FireBaseBridge.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "tests/sdk/FireBaseBridgeTest.h"

namespace {

using Brix::FireBaseBridge;
using Brix::RemoteConfigValue;
using engine::LogLevel;
using services::firebase::DependencyState;
using services::firebase::FailureReason;
using services::firebase::FetchStatus;
using services::firebase::RequestOutcome;

// An unheld Bridge() runs the dependency check, the fetch and the activation before it returns, so
// the backend has to be scripted before the bridge is first asked for. HeldBridge() stops at the
// first of these requests and lets a test look at the state before ReleaseFetch().
class FireBaseBridgeRemote : public kart::testing::FireBaseBridgeTest {
 protected:
  // Goes through the static reader, which needs no bridge and answers from the shared asset's map,
  // whatever that holds at the moment.
  static std::string Remote(const std::string& key) {
    return FireBaseBridge::GetValueRemote(key).StringValue();
  }

  // Records what an asynchronous read handed back, and when (real time since start).
  struct Answer {
    // Stays without a value until the callback runs, which keeps "not answered" apart from an
    // answer of empty text.
    std::optional<std::string> text;
    float at = -1;
    int calls = 0;
  };
  // The callback holds a reference to the answer, so the Answer must stay in scope for as long as
  // frames may still deliver to it.
  static FireBaseBridge::ValueCallback Into(Answer& answer) {
    return [&answer](RemoteConfigValue value) {
      answer.text = value.StringValue();
      answer.at = engine::Time::realtimeSinceStartup();
      ++answer.calls;
    };
  }
};

TEST_F(FireBaseBridgeRemote, DefaultsBeforeTheFetchThenFetchedValuesOverThem) {
  backend->ScriptFetch(UsualFetch());
  EXPECT_EQ(Remote("inter_player_dead"), "true");
  // Has to be checked before HeldBridge() below, which creates the bridge on purpose.
  EXPECT_EQ(engine::FindObjectOfType<FireBaseBridge>(), nullptr)
      << "the static reader made a bridge";

  FireBaseBridge* bridge = HeldBridge();
  EXPECT_EQ(Remote("inter_player_dead"), "true");
  // A key found neither in the defaults nor in a fetch reads as "0" and logs an error, so the
  // caller always gets a usable value.
  EXPECT_EQ(Remote("new_key"), "0");
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib]==> Some how error make data remote key new_key not exist!"),
            1);
  EXPECT_FALSE(bridge->isFetchDOne());

  ReleaseFetch();
  EXPECT_TRUE(bridge->isFetchDOne());
  EXPECT_EQ(Remote("inter_player_dead"), "false");  // fetched over the default
  EXPECT_EQ(Remote("new_key"), "7");                // added to the map
  EXPECT_EQ(Remote("first_time_delay"), "30");      // only authored: kept
  // Lists the keys that came from the service, not the whole map: first_time_delay is readable but
  // was merely authored, so it is absent.
  EXPECT_EQ(bridge->keyConfigs(), (std::vector<std::string>{"inter_player_dead", "new_key"}));
  // A maximum cache age of zero makes the client ask the server instead of reusing values it
  // fetched earlier.
  EXPECT_EQ(backend->LastMaxCacheAge(), engine::TimeSpan::FromMilliseconds(0));
  EXPECT_EQ(backend->DefaultAppTouches(), 1);
  EXPECT_EQ(backend->FetchCount(), 1);

  // The total of 2 in the ready line counts the fetched keys, although the asset was authored with
  // three defaults.
  for (const char* line :
       {"[Tovar3rdLib]==========><color=#00FF00>Firebase start Init!</color><==========",
        "Fetching data...", "[Tovar3rdLib]==> Fetch completed successfully! <==",
        "[Tovar3rdLib]==> Remote data loaded and ready, total 2 keys (last fetch time "
        "01/01/2026 00:00:00).<==",
        "[Tovar3rdLib]==>Fetch inter_player_dead : false ", "[Tovar3rdLib]==>Fetch new_key : 7 "}) {
    EXPECT_EQ(log.Count(LogLevel::Info, line), 1) << line;
  }
}

// The request's outcome and the fetch status are two separate inputs. The outcome picks the first
// log line, and the status decides whether the values are activated. A completed request can
// therefore still end without activation, as the throttled and pending cases show.
TEST_F(FireBaseBridgeRemote, FetchOutcomesAreLoggedAndOnlyASuccessfulFetchActivates) {
  const auto throttledUntil = engine::DateTime::FromCivil(2026, 1, 1, 1, 30);
  struct Case {
    const char* name;
    RequestOutcome outcome;
    FetchStatus status;
    FailureReason reason;
    std::vector<std::string> lines;
    bool activates;
  };
  const std::vector<Case> cases = {
      {"faulted",
       RequestOutcome::Faulted,
       FetchStatus::Failure,
       FailureReason::Error,
       {"[Tovar3rdLib]==> Fetch encountered an error <==",
        "[Tovar3rdLib]==> Fetch failed for unknown reason <=="},
       false},
      {"cancelled",
       RequestOutcome::Canceled,
       FetchStatus::Failure,
       FailureReason::Other,
       {"[Tovar3rdLib]==> Fetch canceled. <=="},
       false},
      {"throttled",
       RequestOutcome::Completed,
       FetchStatus::Failure,
       FailureReason::Throttled,
       {"[Tovar3rdLib]==> Fetch completed successfully! <==",
        "[Tovar3rdLib]==> Fetch throttled until 01/01/2026 01:30:00 <=="},
       false},
      {"pending",
       RequestOutcome::Completed,
       FetchStatus::Pending,
       FailureReason::None,
       {"[Tovar3rdLib]==> Latest Fetch call still pending. <=="},
       false},
      // The status decides, not the request's outcome.
      {"faulted request, successful status",
       RequestOutcome::Faulted,
       FetchStatus::Success,
       FailureReason::None,
       {"[Tovar3rdLib]==> Fetch encountered an error <=="},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Backend::FetchScript script = UsualFetch();
    script.outcome = c.outcome;
    script.status = c.status;
    script.reason = c.reason;
    // Set for all cases, but it shows up in the log of the throttled one alone.
    script.throttledUntil = throttledUntil;
    backend->ScriptFetch(script);

    FireBaseBridge* bridge = Bridge();
    // No frame is run first: with nothing held, the whole start-up has finished by the time
    // Bridge() returns.
    for (const std::string& line : c.lines) EXPECT_EQ(log.Count(LogLevel::Info, line), 1) << line;
    EXPECT_EQ(backend->ActivationCount(), c.activates ? 1 : 0);
    EXPECT_EQ(bridge->isFetchDOne(), c.activates);
    // The script offers "false" in every case, so reading "true" means that the fetched values
    // never reached the map.
    EXPECT_EQ(Remote("inter_player_dead"), c.activates ? "false" : "true");
    if (!c.activates) {
      EXPECT_EQ(log.CountContaining("Remote data loaded"), 0);
      EXPECT_TRUE(bridge->keyConfigs().empty());
    }
  }
}

// The dependency check comes before everything else. If it reports anything but success, neither
// the default app nor the fetch is touched, and the flag stays false, so later readers wait and
// then time out.
TEST_F(FireBaseBridgeRemote, UnavailableDependenciesLogTheStatusAndNothingIsFetched) {
  for (DependencyState state : {DependencyState::Missing, DependencyState::Updating}) {
    TearDown();
    SetUp();
    backend->ScriptDependencies(state);
    FireBaseBridge* bridge = Bridge();
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Tovar3rdLib]==> Could not resolve all Firebase dependencies: " +
                            engine::EnumName(state) + " <=="),
              1);
    EXPECT_EQ(backend->FetchCount(), 0);
    EXPECT_EQ(backend->DefaultAppTouches(), 0);
    EXPECT_EQ(log.Count("Fetching data..."), 0);
    EXPECT_FALSE(bridge->isFetchDOne());
  }
}

// The flag depends on the values having been copied, not on the fetch alone. Here the scripted
// fetch succeeds but reading its values fails, so the bridge logs the reason, lists no keys and
// leaves the defaults in place.
TEST_F(FireBaseBridgeRemote, AFailedCopyLeavesTheFetchUndone) {
  backend->ScriptFetch(UsualFetch());
  backend->FailValueReads(true);
  FireBaseBridge* bridge = Bridge();
  EXPECT_FALSE(bridge->isFetchDOne());
  EXPECT_TRUE(bridge->keyConfigs().empty());
  EXPECT_EQ(log.Count(LogLevel::Error, "[Tovar3rdLib]==>: remote value store unreadable<=="), 1);
  EXPECT_EQ(Remote("inter_player_dead"), "true");
}

// With the flag already set there is nothing to poll for, and the callback runs before the call
// returns. Callers must be ready for that.
TEST_F(FireBaseBridgeRemote, AsyncReadAfterTheFetchAnswersInsideTheCall) {
  backend->ScriptFetch(UsualFetch());
  FireBaseBridge* bridge = Bridge();
  Answer answer;
  bridge->GetValueRemoteAsync("inter_player_dead", Into(answer));
  EXPECT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.text, "false");
  // No callback given: nothing to call, known key or not.
  bridge->GetValueRemoteAsync("new_key", nullptr);
  // The lookup still takes place without a callback, so the missing key is logged all the same.
  bridge->GetValueRemoteAsync("first_time_delay", nullptr);
  EXPECT_EQ(log.CountContaining("Remote dont have key first_time_delay"), 1);
}

TEST_F(FireBaseBridgeRemote, AsyncReadBeforeTheFetchAnswersWithinASecondOfIt) {
  backend->ScriptFetch(UsualFetch());
  FireBaseBridge* bridge = HeldBridge();
  Answer answer;
  // Shifts the read off the whole second. Its polls then fall near 1.3, 2.3 and 3.3 s, and the
  // release at about 2.8 s lands between two of them.
  engine::Runner::RunFor(0.3f, 0.1f);
  bridge->GetValueRemoteAsync("new_key", Into(answer));
  engine::Runner::RunFor(2.5f, 0.1f);
  EXPECT_EQ(answer.calls, 0);

  ReleaseFetch();
  const float doneAt = engine::Time::realtimeSinceStartup();
  engine::Runner::RunFor(1.5f, 0.1f);
  ASSERT_EQ(answer.calls, 1);
  EXPECT_EQ(answer.text, "7");
  // Strictly later, because completing the fetch does not call the reader itself; the reader
  // notices at its next poll.
  EXPECT_GT(answer.at, doneAt);
  EXPECT_LE(answer.at, doneAt + 1.0f + 1e-4f);
}

// Where the service cannot answer, the caller still gets the asset's default.
TEST_F(FireBaseBridgeRemote, AnUnknownKeyAnswersWithTheDefault) {
  backend->ScriptFetch(UsualFetch());
  FireBaseBridge* bridge = Bridge();
  struct Case {
    const char* key;
    const char* expected;
    std::vector<std::string> errors;
  };
  // The first key is missing from the fetch but authored in the asset, which gives one error and
  // the default "30". The second is in neither, so the map lookup adds an error of its own and
  // yields "0".
  for (const Case& c :
       {Case{"first_time_delay",
             "30",
             {"[Tovar3rdLib]==>Remote dont have key first_time_delay using default value !<=="}},
        Case{"nowhere",
             "0",
             {"[Tovar3rdLib]==>Remote dont have key nowhere using default value !<==",
              "[Tovar3rdLib]==> Some how error make data remote key nowhere not exist!"}}}) {
    // Both cases share one bridge and one log, so the log is emptied to let the exact counts start
    // from zero.
    log.Clear();
    Answer answer;
    bridge->GetValueRemoteAsync(c.key, Into(answer));
    EXPECT_EQ(answer.calls, 1) << c.key;
    EXPECT_EQ(answer.text, c.expected) << c.key;
    for (const std::string& error : c.errors) {
      EXPECT_EQ(log.Count(LogLevel::Error, error), 1) << error;
    }
  }
}

// After the last poll the reader reports the time-out and then looks the key up in the map as it
// is at that moment. A fetch that completes during the final wait thus still gives the fetched
// "false", even though the time-out is logged in both runs.
TEST_F(FireBaseBridgeRemote, WithoutAFetchTheReadTimesOutAfter360PollsAndAnswersTheDefault) {
  for (bool completesInTheLastPoll : {false, true}) {
    SCOPED_TRACE(completesInTheLastPoll ? "fetch done during the last wait" : "no fetch");
    TearDown();
    SetUp();
    backend->ScriptFetch(UsualFetch());
    FireBaseBridge* bridge = HeldBridge();
    Answer answer;
    bridge->GetValueRemoteAsync("inter_player_dead", Into(answer));
    engine::Runner::RunFor(359.5f, 0.25f);
    EXPECT_EQ(answer.calls, 0);
    // At 359.5 s the last wait, which ends at 360 s, is already under way.
    if (completesInTheLastPoll) ReleaseFetch();
    engine::Runner::RunFor(0.75f, 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[Tovar3rdLib]==>Fetch data inter_player_dead fail, becuz time out, using "
                        "default! Check your network please!<=="),
              1);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.text, completesInTheLastPoll ? "false" : "true");
    // The tolerance leaves room for one 0.25 s frame after the limit.
    EXPECT_NEAR(answer.at, 360.0f, 0.3f);
  }
}

TEST_F(FireBaseBridgeRemote, TheTaskReaderGivesTheValueOrTheEmptyValue) {
  // The key is taken by value so that the coroutine owns it across its suspensions. The result is
  // written through a reference, so the caller's optional must outlive the task.
  auto read = [](FireBaseBridge* bridge, std::string key,
                 std::optional<RemoteConfigValue>& out) -> engine::Task {
    out = co_await bridge->GetConfigValueRemote(std::move(key));
  };

  backend->ScriptFetch(UsualFetch());
  FireBaseBridge* bridge = HeldBridge();
  std::optional<RemoteConfigValue> timedOut;
  read(bridge, "new_key", timedOut).Forget();
  engine::Runner::RunFor(360.25f, 0.25f);
  ASSERT_TRUE(timedOut);
  // This reader does not fall back to the defaults. The caller gets an empty value and has to test
  // for it before converting.
  EXPECT_TRUE(timedOut->IsEmpty());
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib]==>Fetch data new_key fail, becuz time out! Check your "
                      "network please!<=="),
            1);

  ReleaseFetch();
  std::optional<RemoteConfigValue> known, unknown;
  read(bridge, "new_key", known).Forget();
  read(bridge, "first_time_delay", unknown).Forget();
  // No frame runs after the two reads: once the fetch is done, the awaited call finishes without
  // suspending for a poll.
  ASSERT_TRUE(known && unknown);
  EXPECT_EQ(known->LongValue(), 7);
  // The asset does hold "30" for this key, yet the answer is empty, in contrast to the callback
  // reader.
  EXPECT_TRUE(unknown->IsEmpty());
  EXPECT_EQ(
      log.Count(LogLevel::Error, "[Tovar3rdLib]==>Remote dont have key first_time_delay !<=="), 1);
}

// Waiting here would block the very thread whose frames drive the wait, so the reader returns an
// empty value at once. A missing key would also read as empty, which is why the log line is
// checked as well.
TEST_F(FireBaseBridgeRemote, TheBlockingReaderRefusesTheMainThread) {
  FireBaseBridge* bridge = Bridge();
  EXPECT_TRUE(bridge->GetConfigValueRemoteAsync("new_key").IsEmpty());
  EXPECT_EQ(log.CountContaining("called on the main thread"), 1);
}

TEST_F(FireBaseBridgeRemote, InitDoneIsPostedToTheMainThreadQueueOnceTheFetchIsDone) {
  backend->ScriptFetch(UsualFetch());
  FireBaseBridge* bridge = HeldBridge();
  int calls = 0;
  float at = -1;
  bridge->OnInitDone([&] {
    ++calls;
    at = engine::Time::realtimeSinceStartup();
  });
  // Ten polls pass without a call while the fetch is held, so the later call must come from the
  // release.
  engine::Runner::RunFor(1.0f, 0.05f);
  EXPECT_EQ(calls, 0);
  ReleaseFetch();
  const float doneAt = engine::Time::realtimeSinceStartup();
  engine::Runner::RunFor(0.5f, 0.05f);
  EXPECT_EQ(calls, 1);
  // Seen at the next 100 ms poll, run at the next frame's drain.
  EXPECT_LE(at, doneAt + 0.15f + 1e-4f);
}

// The value "2" cannot be read as a boolean, so the conversion throws inside the callback. The
// bridge catches the exception and logs its message, and the caller of GetValueRemoteAsync sees
// nothing of it.
TEST_F(FireBaseBridgeRemote, AReaderThatThrowsIsLogged) {
  backend->ScriptFetch(FetchOf({{"offline_play_on_off", "2"}}));
  FireBaseBridge* bridge = Bridge();
  bool reached = false;
  bridge->GetValueRemoteAsync("offline_play_on_off", [&](RemoteConfigValue value) {
    // Set before the conversion, so it proves that the callback was entered and that the error
    // came from inside it.
    reached = true;
    value.BooleanValue();
  });
  EXPECT_TRUE(reached);
  EXPECT_EQ(log.Count(LogLevel::Error, "ConfigValue '2' is not a boolean value"), 1);
}

}  // namespace
