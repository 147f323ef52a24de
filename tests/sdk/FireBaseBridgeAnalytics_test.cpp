// The analytics half of FireBaseBridge: the sanitiser, the text and typed paths, events held
// until the fetch is done or dropped at its time-out, and the level events with their timer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "sdk/AdEnums.h"
#include "sdk/FireBaseBridge.h"
#include "tests/sdk/FireBaseBridgeTest.h"

namespace {

using Brix::EventTable;
using Brix::FireBaseBridge;
using Brix::LevelState;
using engine::LogLevel;
using Parameter = services::firebase::AnalyticsParameter;
using services::firebase::AnalyticsEvent;

// Unix seconds for 2026-01-01 00:00:00 UTC. The level events carry their time stamps in this unit,
// while WallClock::Advance takes milliseconds, so 5000 there would be 5 here.
constexpr int64_t kStartSeconds = 1'767'225'600;  // the fixture's wall clock

// Two sending paths meet in these tests. Once the fetch is done, a text event reaches the backend
// inside the logging call, while a typed event waits for the next main-thread drain. A test of
// typed or level events must therefore step the runner, or destroy the bridge, before it reads
// what was sent.
class FireBaseBridgeAnalytics : public kart::testing::FireBaseBridgeTest {
 protected:
  // Returns a snapshot by value, so it does not grow when later frames send more and has to be
  // taken again.
  std::vector<AnalyticsEvent> Sent() const { return backend->analytics().Events(); }
  std::vector<std::string> SentNames() const { return backend->analytics().Names(); }
};

// Needs no fixture because Checker is static and works on text alone. Letters, digits, plus, minus
// and underscore stay. A space turns into an underscore, but a tab is removed, and both UTF-8
// bytes of an accented letter go too. Text made up of removed signs ends up empty.
TEST(FireBaseBridgeChecker, SpacesBecomeUnderscoresAndOtherSignsVanish) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (const Case& c :
       {Case{"Level 2: done.", "Level_2_done"}, Case{"Main Menu:1", "Main_Menu1"},
        Case{"a/b.c\\d", "abcd"}, Case{"caf\xC3\xA9 au lait", "caf_au_lait"},
        Case{"+1-2_3", "+1-2_3"}, Case{"tab\there", "tabhere"}, Case{"...:/", ""}, Case{"", ""}}) {
    EXPECT_EQ(FireBaseBridge::Checker(c.text), c.expected) << c.text;
  }
}

// The table form turns values of mixed types into text and then sanitises keys and values alike.
// No frame is stepped between the call and the check, which is what proves that sending happens
// inside the call.
TEST_F(FireBaseBridgeAnalytics, TheTextPathSendsSanitisedTextInTableOrder) {
  FireBaseBridge* bridge = Bridge();
  bridge->LogEventWithParameterAsync("ads_Inter OnShowed",
                                     EventTable{{"placement", "Main Menu:1"},
                                                {"count", 1},
                                                {"format", Brix::AD_TYPE::Inter},
                                                {"ok", true},
                                                {"ratio", 1.5},
                                                {"my key", "x"}});
  // Sent inside the call once the fetch is done; the event name itself is left as it is.
  ASSERT_EQ(Sent().size(), 1u);
  // The order of the table is part of the comparison. Sanitising runs after the conversion to
  // text, so 1.5 first becomes "1.5" and then loses its point, arriving as "15", and the boolean
  // arrives as "True".
  EXPECT_EQ(Sent()[0],
            (AnalyticsEvent{"ads_Inter OnShowed",
                            {Parameter("placement", "Main_Menu1"), Parameter("count", "1"),
                             Parameter("format", "Inter"), Parameter("ok", "True"),
                             Parameter("ratio", "15"), Parameter("my_key", "x")}}));
  // The last of these lines belongs to the first parameter and shows the value as sent, after
  // sanitising: "Main Menu:1" is logged as Main_Menu1.
  for (const char* line :
       {"[Tovar3rdLib] ==> call LogEventWithParameter ads_Inter OnShowed",
        "[Tovar3rdLib] ==> call LogEventWithParameter async ads_Inter OnShowed",
        "[Tovar3rdLib]==> LogEvent ads_Inter OnShowed- Key = placement -  Value =Main_Menu1 <=="}) {
    EXPECT_EQ(log.Count(LogLevel::Info, line), 1) << line;
  }
}

// A shorthand for the text path: the value arrives as the text "1", not as a number, and no frame
// is needed before it is sent.
TEST_F(FireBaseBridgeAnalytics, OneParamEventsCarryValueOne) {
  FireBaseBridge* bridge = Bridge();
  bridge->LogEventWithOneParam("user_open_garage");
  EXPECT_EQ(Sent(), (std::vector<AnalyticsEvent>{{"user_open_garage", {Parameter("value", "1")}}}));
  EXPECT_EQ(log.Count(LogLevel::Info, "[Tovar3rdLib]==> LogEvent user_open_garage <=="), 1);
}

TEST_F(FireBaseBridgeAnalytics, TablesThatCannotBeSentAreLoggedAndDropped) {
  FireBaseBridge* bridge = Bridge();
  bridge->LogEventWithParameterAsync("empty", EventTable{});
  EXPECT_EQ(
      log.Count(LogLevel::Error,
                "[Tovar3rdLib] ==> call LogEventWithParameter but hash null or count = 0 empty"),
      1);
  // One entry without a value rejects the whole table. The good entry "a" is not sent on its own,
  // and the error names the key at fault.
  bridge->LogEventWithParameterAsync("holey", EventTable{{"a", "1"}, {"b", std::nullopt}});
  EXPECT_EQ(log.CountContaining("an entry has no value holey (key b)"), 1);
  EXPECT_TRUE(Sent().empty());
}

// Unlike the text path, this one keeps the type of each value, so 0.0125 stays a double and 4 an
// integer, and neither loses a character to the sanitiser. An empty list is also accepted here,
// whereas an empty table is refused.
TEST_F(FireBaseBridgeAnalytics, TheTypedPathSendsTheListUnchangedAtTheNextDrain) {
  FireBaseBridge* bridge = Bridge();
  const std::vector<Parameter> parameters = {Parameter("ad_format", "Inter"),
                                             Parameter("value", 0.0125), Parameter("level", 4)};
  bridge->LogEventWithParameterAsync("ad_impression", parameters);
  bridge->LogEventWithParameterAsync("bare", std::vector<Parameter>{});
  // The fetch is already done, so what still holds these two events back is the wait for the
  // drain.
  EXPECT_TRUE(Sent().empty());
  engine::Runner::Step();
  EXPECT_EQ(Sent(), (std::vector<AnalyticsEvent>{{"ad_impression", parameters}, {"bare", {}}}));
}

// Typed events wait for the main-thread drain in reused slots: many in one frame all go out in
// order, a later frame's batch does not repeat an earlier one's, and events still waiting when
// the bridge goes are sent, not lost.
TEST_F(FireBaseBridgeAnalytics, TypedEventsGoOutOnceEachInOrderAlsoWhenTheBridgeGoes) {
  FireBaseBridge* bridge = Bridge();
  for (int i = 0; i < 5; ++i) bridge->LogEventWithParameterAsync("n", {Parameter("i", i)});
  engine::Runner::Step();
  // A single event after a frame of five: if the drain went over slots left from the earlier
  // batch, old events would appear again and the total of 7 below (5 + 1 + 1) would be exceeded.
  bridge->LogEventWithParameterAsync("after", {Parameter("long_text", std::string(40, 'x'))});
  engine::Runner::Step();
  bridge->LogLevelStart(3, 2);
  // No frame runs between LogLevelStart and this line, so the level event is still waiting and
  // destroying the bridge has to send it.
  engine::DestroyImmediate(bridge->gameObject());
  const std::vector<AnalyticsEvent> sent = Sent();
  ASSERT_EQ(sent.size(), 7u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sent[i], (AnalyticsEvent{"n", {Parameter("i", i)}}));
  EXPECT_EQ(sent[5], (AnalyticsEvent{"after", {Parameter("long_text", std::string(40, 'x'))}}));
  EXPECT_EQ(sent[6].name, "level_start");
  EXPECT_EQ(sent[6].Find("play_mode")->value(), Parameter::Value(std::string("2_3")));
  // One more frame proves that the event sent at destruction was not also left behind for a later
  // drain.
  engine::Runner::Step();
  EXPECT_EQ(Sent().size(), 7u);
}

// Mixes both paths while the fetch is held, because they wait separately and still have to come
// out in the order of the calls.
TEST_F(FireBaseBridgeAnalytics, EventsAreHeldUntilTheFetchIsDoneThenSentInOrder) {
  FireBaseBridge* bridge = HeldBridge();
  bridge->LogEventWithOneParam("first");
  bridge->LogEventWithParameterAsync("second", EventTable{{"k", "v"}});
  bridge->LogLevelStart(1, 1);
  bridge->LogLevelEnd(1, LevelState::win, 1);
  bridge->LogLevelStart(2, 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "[Tovar3rdLib]==> LogEvent first <=="), 1);  // at once
  engine::Runner::RunFor(2.5f, 0.1f);
  EXPECT_TRUE(Sent().empty());

  ReleaseFetch();
  const float doneAt = engine::Time::realtimeSinceStartup();
  float allSentAt = -1;
  // The listener overwrites the time at each event, so it ends with the time of the last one and a
  // single bound covers all five. It captures locals by reference and is therefore removed before
  // the test ends.
  backend->analytics().SetListener(
      [&](const AnalyticsEvent&) { allSentAt = engine::Time::realtimeSinceStartup(); });
  engine::Runner::RunFor(1.5f, 0.1f);
  backend->analytics().SetListener(nullptr);
  // Text events go out at their poll, typed ones at the drain of the frame after it.
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"first", "second", "level_start", "level_end",
                                                   "level_start"}));
  // One second for the poll, one 0.1 s frame for the typed events' drain, and a small margin for
  // float rounding.
  EXPECT_LE(allSentAt, doneAt + 1.0f + 0.1f + 1e-4f);
  EXPECT_EQ(Sent()[4].Find("level")->value(), Parameter::Value(int64_t{2}));
}

// Polls are a second apart, so 360 of them end at 360 s. The checks stand on both sides of that:
// nothing is reported at 359.5 s, and both events are given up by 360.5 s.
TEST_F(FireBaseBridgeAnalytics, WithoutAFetchEventsAreDroppedAfter360Polls) {
  FireBaseBridge* bridge = HeldBridge();
  bridge->LogEventWithOneParam("user_rated");
  bridge->LogEventWithParameterAsync("user_use_booster",
                                     std::vector<Parameter>{Parameter("type", "Skip")});
  engine::Runner::RunFor(359.5f, 0.25f);
  EXPECT_EQ(log.CountContaining("becuz time out"), 0);
  engine::Runner::RunFor(1.0f, 0.25f);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib]==> Logevent user_rated fail, becuz time out! Check your "
                      "network please!<=="),
            1);
  // The typed path has its own wording, without the space after the arrow, so the two messages
  // cannot share one expected string.
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib]==>Logevent user_use_booster fail, becuz time out! Check your "
                      "network please!<=="),
            1);
  // A fetch that completes after the time-out must not revive the events. Two seconds is longer
  // than a poll, so an event still waiting would show up.
  ReleaseFetch();
  engine::Runner::RunFor(2.0f, 0.25f);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FireBaseBridgeAnalytics, LevelStartAndEndCarryTheirParametersInOrder) {
  FireBaseBridge* bridge = Bridge();
  bridge->LogLevelStart(3, 2);
  EXPECT_EQ(bridge->CurrentLevel(), 3);
  EXPECT_EQ(bridge->CurrentWorldID(), 2);
  // Moves the device clock alone. The end event still reports 1.5 s of play, not 6.5, and repeats
  // the time stamp taken at the start instead of one five seconds later.
  engine::WallClock::Advance(5000);
  engine::Runner::RunFor(1.5f, 0.25f);
  bridge->LogLevelEnd(3, LevelState::win, 2);
  engine::Runner::Step();
  const std::vector<AnalyticsEvent> expected = {
      {"level_start",
       {Parameter("level", 3), Parameter("world_id", 2), Parameter("time_stamp", kStartSeconds),
        Parameter("play_mode", "2_3")}},
      {"level_end",
       {Parameter("level", 3), Parameter("status", "win"), Parameter("world_id", 2),
        Parameter("time_play", 1.5), Parameter("time_stamp", kStartSeconds),
        Parameter("success", "true"), Parameter("play_mode", "2_3"), Parameter("error", "none")}}};
  EXPECT_EQ(Sent(), expected);
}

// The error text depends on whether the ended level is the one last started: ending 5 after
// starting 3 gives "5_not_start!". That end event still uses the time stamp of level 3, but its
// play_mode is built from the ended level as 2_5, and CurrentLevel stays 3.
TEST_F(FireBaseBridgeAnalytics, LevelEndReportsItsOutcomeAndALevelThatWasNotStarted) {
  struct Case {
    int level;
    LevelState state;
    const char* status;
    const char* success;
    const char* error;
  };
  for (const Case& c : {Case{3, LevelState::lose, "lose", "false", "none"},
                        Case{3, LevelState::skip, "skip", "false", "none"},
                        Case{5, LevelState::win, "win", "true", "5_not_start!"}}) {
    SCOPED_TRACE(c.status);
    // Rebuilds the fixture by hand so that every case gets a new bridge and an empty event list.
    // The framework's own final TearDown pairs with the last SetUp here.
    TearDown();
    SetUp();
    FireBaseBridge* bridge = Bridge();
    bridge->LogLevelStart(3, 2);
    engine::WallClock::Advance(60'000);
    bridge->LogLevelEnd(c.level, c.state, 2);
    engine::Runner::Step();
    const AnalyticsEvent end = backend->analytics().EventsNamed("level_end").at(0);
    EXPECT_EQ(*end.Find("level"), Parameter("level", c.level));
    EXPECT_EQ(*end.Find("status"), Parameter("status", c.status));
    EXPECT_EQ(*end.Find("success"), Parameter("success", c.success));
    EXPECT_EQ(*end.Find("error"), Parameter("error", c.error));
    EXPECT_EQ(*end.Find("time_stamp"), Parameter("time_stamp", kStartSeconds));
    EXPECT_EQ(*end.Find("play_mode"), Parameter("play_mode", "2_" + std::to_string(c.level)));
    EXPECT_EQ(bridge->CurrentLevel(), 3);
  }
}

// The first level adds up to 1.0 + 0 + 0.5 = 1.5 s, since frames at time scale 0 add nothing. The
// 3 s between the levels belong to neither, and the second level starts again from zero.
TEST_F(FireBaseBridgeAnalytics, PlayTimeCountsGameTimeBetweenAStartAndItsEndOnly) {
  FireBaseBridge* bridge = Bridge();
  bridge->LogLevelStart(1, 1);
  engine::Runner::RunFor(1.0f, 0.25f);
  engine::Time::set_timeScale(0);
  engine::Runner::RunFor(2.0f, 0.25f);
  engine::Time::set_timeScale(1);
  engine::Runner::RunFor(0.5f, 0.25f);
  bridge->LogLevelEnd(1, LevelState::win, 1);
  engine::Runner::RunFor(3.0f, 0.25f);
  bridge->LogLevelStart(2, 1);
  engine::Runner::RunFor(0.25f, 0.25f);
  bridge->LogLevelEnd(2, LevelState::win, 1);
  // Needed to drain the last end event. Its play time was fixed when LogLevelEnd was called, so
  // this frame's 0.25 s is not included.
  engine::Runner::Step(0.25f);
  const auto ends = backend->analytics().EventsNamed("level_end");
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(*ends[0].Find("time_play"), Parameter("time_play", 1.5));
  EXPECT_EQ(*ends[1].Find("time_play"), Parameter("time_play", 0.25));
}

}  // namespace
