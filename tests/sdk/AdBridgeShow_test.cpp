// The ad facade's show gate: cheat builds, capping, readiness, the busy guard, and what a caller
// and the event handlers hear of an accepted or a refused show.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Runner.h"
#include "engine/core/WallClock.h"
#include "sdk/AdBridge.h"
#include "tests/sdk/AdBridgeFakes.h"

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using Brix::AdUnitEvent;
using Brix::AdUnitState;
using engine::LogLevel;

// Checks how the facade judges a show request and who hears the outcome, and when. Begin
// subscribes handlers that write to the timeline, and Caller returns a callback that writes to the
// same list, so the order between the two can be compared. Cap and Remaining set and read the
// capping clocks. Drain runs one frame, because handler events and refusals are delivered only
// then, and hands over the lines so far. Tests that loop over cases reset the engine each time and
// must call Prepare and Begin again.
constexpr AD_TYPE kFormats[] = {AD_TYPE::Aoa,    AD_TYPE::Banner, AD_TYPE::Inter,
                                AD_TYPE::Reward, AD_TYPE::Native, AD_TYPE::MRecs};

// One timeline of what the caller and the event handlers hear, in order.
class AdBridgeShow : public Brix::bridge_test::BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    Begin();
  }

  // The facade up, with the events of every format written to the timeline.
  void Begin() {
    // The callback table is reached through the bridge, so the facade has to be up before anything
    // can subscribe.
    Start();
    // Every format is subscribed, so an event raised under the wrong format would appear as an
    // extra line.
    for (AD_TYPE format : kFormats) {
      for (AdUnitEvent event : {AdUnitEvent::OnShowFailed, AdUnitEvent::OnPreOpen}) {
        (*bridge->Callbacks)[format].Event[event]->Add(Brix::AdEventHandler::Handler::Lambda(
            [this, format, event](AD_NETWORK network, const Brix::AdEventDatas& datas) {
              std::string text = engine::Format("{0} {1} {2}", event, format, network);
              if (event == AdUnitEvent::OnShowFailed) {
                // The payload holds the ID, the reason and the placement, in that order. The
                // pointer form of any_cast gives null instead of throwing when no string is held,
                // so a show without a placement ends in "none", as in "OnShowFailed Aoa Max 0
                // Capping_time none".
                const auto* placement = std::any_cast<std::string>(&datas.at(2));
                text += engine::Format(" {0} {1} {2}", std::any_cast<int>(datas.at(0)),
                                       std::any_cast<std::string>(datas.at(1)),
                                       placement ? *placement : std::string("none"));
              }
              timeline.push_back(text);
            }));
      }
    }
  }

  Brix::AdBridge::UnitCallback Caller() {
    return [this](int id, AdUnitState state) {
      timeline.push_back(engine::Format("caller {0} {1}", id, state));
    };
  }

  // With isShowStart true the format may show at once and Remaining reads 0 until something
  // restarts the clock. With false the first show already has to wait out the period.
  void Cap(AD_TYPE format, float seconds, bool isShowStart, int ID = 0) {
    bridge->SetCappingTime([seconds] { return seconds; }, format, isShowStart, ID);
  }
  float Remaining(AD_TYPE format, int ID = 0) {
    // Starts at -1 so that a check that leaves the value untouched is not mistaken for 0, which
    // means no wait.
    float seconds = -1;
    bridge->checkCappingTime(seconds, format, ID);
    return seconds;
  }
  std::vector<std::string> Drain() {
    engine::Runner::Step();
    // Lines written before the call are returned too, ahead of those the frame adds. The exchange
    // leaves the timeline empty for the next step.
    return std::exchange(timeline, {});
  }

  std::vector<std::string> timeline;
};

using Lines = std::vector<std::string>;

TEST_F(AdBridgeShow, AnAcceptedShowHearsPreOpenAtOnceAndAClosedInterstitialRestartsTheClocks) {
  Cap(AD_TYPE::Inter, 30, true);
  Cap(AD_TYPE::Aoa, 30, true);
  bridge->ShowAd(AD_TYPE::Inter, 0, Caller(), false, std::string("menu"));
  // No frame has run yet: the caller hears PreOpen inside ShowAd, while the handlers' OnPreOpen
  // waits for the drain below.
  EXPECT_EQ(timeline, Lines{"caller 0 PreOpen"});
  Brix::bridge_test::TestModule* inter = ModuleOf(AD_NETWORK::Max, AD_TYPE::Inter);
  EXPECT_EQ(inter->shows, std::vector<int>{0});
  EXPECT_EQ(inter->placement(), std::optional<std::string>("menu"));
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> AdBridge Call Show Ad Inter!"), 1);
  EXPECT_EQ(Drain(), (Lines{"caller 0 PreOpen", "OnPreOpen Inter Max"}));

  inter->Report(0, AdUnitState::Open);
  // Opening does not restart the clock, so the check still passes. The close is what sets it back
  // to 30.
  EXPECT_TRUE(bridge->checkCappingTime(AD_TYPE::Inter));
  inter->Report(0, AdUnitState::Closed);
  EXPECT_EQ(timeline, (Lines{"caller 0 Open", "caller 0 Closed"}));
  EXPECT_FLOAT_EQ(Remaining(AD_TYPE::Inter), 30);
  // The app-open ad, allowed at once before, now waits a full period.
  EXPECT_FLOAT_EQ(Remaining(AD_TYPE::Aoa), 30);
  timeline.clear();
  bridge->ShowAd(AD_TYPE::Aoa, 0, Caller());
  EXPECT_EQ(Drain(), (Lines{"caller 0 None", "OnShowFailed Aoa Max 0 Capping_time none"}));
}

TEST_F(AdBridgeShow, EachFormatRestartsItsOwnClocks) {
  struct Case {
    const char* name;
    AD_TYPE format;
    int ID;
    // Empty for banners and MRECs, whose clocks restart on the accepted show itself, without any
    // report from the module.
    std::optional<AdUnitState> reported;  // the last state the module reports
    std::vector<std::pair<AD_TYPE, int>> restarted;
  };
  // The interstitial entry is ID 0 even when the ad closed was ID 1.
  const std::vector<std::pair<AD_TYPE, int>> fullScreen = {
      {AD_TYPE::Inter, 0}, {AD_TYPE::Aoa, 0}, {AD_TYPE::Reward, 0}};
  const Case cases[] = {
      {"a rewarded close restarts the full-screen clocks", AD_TYPE::Reward, 0, AdUnitState::Closed,
       fullScreen},
      {"so does an interstitial of another ID", AD_TYPE::Inter, 1, AdUnitState::Closed, fullScreen},
      {"an interrupted ad restarts nothing", AD_TYPE::Inter, 0, AdUnitState::Interupt, {}},
      {"a banner restarts its own ID when it shows",
       AD_TYPE::Banner,
       1,
       std::nullopt,
       {{AD_TYPE::Banner, 1}}},
      {"an MREC likewise", AD_TYPE::MRecs, 0, std::nullopt, {{AD_TYPE::MRecs, 0}}},
  };
  const std::pair<AD_TYPE, int> clocks[] = {{AD_TYPE::Inter, 0},  {AD_TYPE::Aoa, 0},
                                            {AD_TYPE::Reward, 0}, {AD_TYPE::Banner, 0},
                                            {AD_TYPE::Banner, 1}, {AD_TYPE::MRecs, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kart::testing::ResetEngine();
    Prepare();
    Begin();
    // Clocks set this way read 0, so a restarted one stands out as 30. No frame runs before the
    // check, so both values are exact.
    for (const auto& [format, ID] : clocks) Cap(format, 30, true, ID);
    bridge->ShowAd(c.format, c.ID, Caller());
    // The network depends on the ID as well as the format: interstitial 0 is served by Max,
    // interstitial 1 by Admob.
    const AD_NETWORK network = bridge->GetModule(c.format, c.ID)->adNetWork();
    if (c.reported) ModuleOf(network, c.format)->Report(c.ID, *c.reported);
    // Looks at all the clocks, not just the expected ones, so a stray restart fails as well:
    // showing banner 1 must leave banner 0 at 0.
    for (const auto& clock : clocks) {
      const bool expected =
          std::find(c.restarted.begin(), c.restarted.end(), clock) != c.restarted.end();
      EXPECT_EQ(Remaining(clock.first, clock.second), expected ? 30 : 0)
          << engine::ToString(clock.first) << " " << clock.second;
    }
  }
}

TEST_F(AdBridgeShow, CappingIsPerFormatOnTheMonotonicClock) {
  float period = 30;
  // Captured by reference, so the change to period further down reaches the facade without another
  // SetCappingTime.
  bridge->SetCappingTime([&period] { return period; }, AD_TYPE::Inter, false, 0);
  engine::Runner::RunFor(10, 0.5f);
  // A second ID gets a clock of its own and leaves the first alone.
  Cap(AD_TYPE::Inter, 30, false, 1);
  // Twenty frames of 0.5 s make 10 s, so ID 0 has 30 - 10 = 20 left, while the clock of ID 1 has
  // only just started.
  EXPECT_FLOAT_EQ(Remaining(AD_TYPE::Inter, 0), 20);
  EXPECT_FLOAT_EQ(Remaining(AD_TYPE::Inter, 1), 30);

  // ID 1 is gated by the clock of ID 0.
  bridge->ShowAd(AD_TYPE::Inter, 1, Caller(), false, std::string("level"));
  EXPECT_EQ(log.Count(LogLevel::Info, "[Tovar3rdLib]==> Inter still capping time in 20 seconds!"),
            1);
  // One line comes from Remaining for ID 0, the other from the refused show. The check of ID 1 had
  // 30 left and does not match.
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> Check capping: time remain: 20 -- count time: 10 "), 2);
  EXPECT_EQ(Drain(), (Lines{"caller 1 None", "OnShowFailed Inter Admob 1 Capping_time level"}));

  // Setting the device clock changes nothing; a new period applies at the next check.
  const float frame = engine::Runner::kDefaultFrame;  // the drain's
  engine::WallClock::Advance(3'600'000);
  EXPECT_FLOAT_EQ(Remaining(AD_TYPE::Inter), 20 - frame);
  period = 15;
  // The elapsed time is kept and only the period changes: 15 - (10 + frame) = 5 - frame.
  EXPECT_FLOAT_EQ(Remaining(AD_TYPE::Inter), 5 - frame);
  engine::Runner::RunFor(5, 0.5f);
  // 15 s and a frame have passed, enough for ID 0's period of 15. ID 1's own clock would still
  // have about 15 s to run, so the accepted show confirms that ID 0 is the gate.
  bridge->ShowAd(AD_TYPE::Inter, 1, Caller());
  EXPECT_EQ(timeline, Lines{"caller 1 PreOpen"});
}

TEST_F(AdBridgeShow, ARefusedShowTellsTheCallerThenTheHandlersAtTheNextDrain) {
  using Setup = std::function<void()>;
  struct Case {
    const char* name;
    Setup setup;
    AD_TYPE format;
    int ID;
    bool withCallback;
    const char* reason;
    // The network that serves the requested unit, not the one whose ad is in the way: interstitial
    // 1 is reported as Admob while Max's rewarded ad is showing.
    AD_NETWORK network;
    const char* logLine;
  };
  const Setup capped = [this] {
    Cap(AD_TYPE::Inter, 30, false);
    engine::Runner::RunFor(10, 0.5f);
  };
  // Finds the module when the setup runs, not when the table is built, because each case resets
  // the engine and gets new modules.
  const Setup notLoaded = [this] { ModuleOf(AD_NETWORK::Max, AD_TYPE::Inter)->loaded = false; };
  const Case cases[] = {
      {"capped", capped, AD_TYPE::Inter, 0, true, "Capping_time", AD_NETWORK::Max,
       "[Tovar3rdLib]==> Inter still capping time in 20 seconds!"},
      {"not loaded", notLoaded, AD_TYPE::Inter, 0, true, "AD_not_ready", AD_NETWORK::Max,
       "[Tovar3rdLib]==> Ad Inter_Max not loaded yet !"},
      {"not loaded, nobody to tell", notLoaded, AD_TYPE::Inter, 0, false, "AD_not_ready",
       AD_NETWORK::Max, "[Tovar3rdLib]==> Ad Inter_Max not loaded yet !"},
      {"capped and not loaded: capping comes first",
       [&] {
         capped();
         notLoaded();
       },
       AD_TYPE::Inter, 0, true, "Capping_time", AD_NETWORK::Max,
       "[Tovar3rdLib]==> Inter still capping time in 20 seconds!"},
      {"a rewarded ad on screen",
       [this] { ModuleOf(AD_NETWORK::Max, AD_TYPE::Reward)->SetShowing(true); }, AD_TYPE::Inter, 1,
       true, "Another_AD_showing", AD_NETWORK::Admob,
       "[Tovar3rdLib]==> Other ad showing, skip this Inter !"},
      {"a banner while an interstitial is on screen",
       [this] { ModuleOf(AD_NETWORK::Max, AD_TYPE::Inter)->SetShowing(true); }, AD_TYPE::Banner, 0,
       true, "Another_AD_showing", AD_NETWORK::Admob,
       "[Tovar3rdLib]==> Other ad showing, skip this Banner !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kart::testing::ResetEngine();
    Prepare();
    Begin();
    c.setup();
    // Drops what start-up and the setup logged, so the count below covers the show alone.
    log.Clear();
    bridge->ShowAd(c.format, c.ID, c.withCallback ? Caller() : Brix::AdBridge::UnitCallback(),
                   false, std::string("shop"));
    // Unlike PreOpen, a refusal is not told inside ShowAd, not even to the caller.
    EXPECT_TRUE(timeline.empty());
    EXPECT_EQ(log.Count(LogLevel::Info, c.logLine), 1);
    Lines expected;
    // Without a callback only this line falls away; the handlers still hear of the refusal.
    if (c.withCallback) expected.push_back(engine::Format("caller {0} None", c.ID));
    expected.push_back(
        engine::Format("OnShowFailed {0} {1} {2} {3} shop", c.format, c.network, c.ID, c.reason));
    EXPECT_EQ(Drain(), expected);
    EXPECT_TRUE(ModuleOf(c.network, c.format)->shows.empty());
  }
}

TEST_F(AdBridgeShow, ACheatBuildFakesAllButRewardedShows) {
  // The asset is shared with the facade, so the switch works although the facade is already up.
  asset->CHEAT_BUILD = true;
  Cap(AD_TYPE::Inter, 30, false);  // not even capping applies
  bridge->ShowAd(AD_TYPE::Inter, 1, Caller());
  EXPECT_TRUE(timeline.empty());
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> Cheat ad Inter!"), 1);
  EXPECT_EQ(log.CountContaining("AdBridge Call Show Ad"), 0);
  // The faked show goes through the queue and reports to the caller alone: no PreOpen, and no line
  // from the handlers.
  EXPECT_EQ(Drain(), (Lines{"caller 1 Open", "caller 1 Closed", "caller 1 Watched"}));
  EXPECT_TRUE(ModuleOf(AD_NETWORK::Admob, AD_TYPE::Inter)->shows.empty());
  // The faked close does not restart the clock, which has simply run on for the drain's one frame.
  // A restart would read 30.
  EXPECT_FLOAT_EQ(Remaining(AD_TYPE::Inter), 30 - engine::Runner::kDefaultFrame);

  bridge->ShowAd(AD_TYPE::Reward, 0, Caller());
  EXPECT_EQ(Drain(), (Lines{"caller 0 PreOpen", "OnPreOpen Reward Max"}));
  EXPECT_EQ(ModuleOf(AD_NETWORK::Max, AD_TYPE::Reward)->shows, std::vector<int>{0});
}

TEST_F(AdBridgeShow, AnErrorOfTheCallerAtPreOpenIsLoggedAndTheShowGoesOn) {
  bridge->ShowAd(AD_TYPE::Reward, 0, [](int, AdUnitState state) {
    if (state == AdUnitState::PreOpen) throw std::runtime_error("caller broke");
  });
  // The facade has to catch the exception itself. If it escaped ShowAd, the test would fail at the
  // call above.
  EXPECT_EQ(log.Count(LogLevel::Error, "Error on invoke PreOpen: caller broke"), 1);
  EXPECT_EQ(ModuleOf(AD_NETWORK::Max, AD_TYPE::Reward)->shows, std::vector<int>{0});
}

}  // namespace
