// The ad facade's start-up, routing, debugger gesture and focus handling.

#include "sdk/AdBridge.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "sdk/IAppStateChange.h"
#include "tests/sdk/AdBridgeFakes.h"

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using Brix::AdUnitEvent;
using Brix::AppState;
using Brix::bridge_test::NetAdmob;
using Brix::bridge_test::NetBase;
using Brix::bridge_test::NetIronSource;
using Brix::bridge_test::NetMax;
using Brix::bridge_test::Plans;
using engine::LogLevel;

// Starts the ad facade against fake networks and checks which network each request reaches, what
// is logged and what survives a failure. A test changes the network plans first, then calls
// Start(), then sends requests through bridge and reads the result from the fake modules, the log
// or the facade's own tables. Requests carry a format and an ID, and the ID is a position in that
// format's unit list, which decides the network. Later fixtures build on this one to feed touches
// frame by frame, and the last tests switch the application focus. Work that the engine defers
// shows only after a Runner step, so many checks come after one.
class AdBridgeStartUp : public Brix::bridge_test::BridgeTest {
 protected:
  // Keeps the order in which the map is iterated, so comparing the result checks the order of the
  // networks as well as which ones are present.
  std::vector<AD_NETWORK> Networks() const {
    std::vector<AD_NETWORK> networks;
    for (const auto& [network, init] : bridge->InitModules) networks.push_back(network);
    return networks;
  }
};

TEST_F(AdBridgeStartUp, FillsTheEventTableAndStartsOneInitialiserPerNetwork) {
  Start();
  EXPECT_EQ(log.CountContaining("[Tovar3rdLib]Create main thread ==> "), 1);

  ASSERT_EQ(bridge->Callbacks->Count(), 6u);
  // The counters demand that the nth entry has the enum value n. With six entries this proves the
  // formats run from 0 to 5 in order without a gap, and with ten entries the events run from 0 to
  // 9.
  int format = 0;
  for (const auto& [type, table] : *bridge->Callbacks) {
    EXPECT_EQ(static_cast<int>(type), format++);
    ASSERT_EQ(table.Event.Count(), 10u);
    int event = 0;
    for (const auto& [key, handler] : table.Event) {
      EXPECT_EQ(static_cast<int>(key), event++);
      EXPECT_FALSE(handler->HasListeners());
    }
  }

  EXPECT_EQ(Networks(), (std::vector<AD_NETWORK>{AD_NETWORK::Admob, AD_NETWORK::Max,
                                                 AD_NETWORK::Base, AD_NETWORK::IronSource}));
  // The key list above would not notice two networks stored under each other's key, so the
  // concrete class behind each key is checked too.
  EXPECT_NE(dynamic_cast<NetAdmob*>(Network(AD_NETWORK::Admob)), nullptr);
  EXPECT_NE(dynamic_cast<NetMax*>(Network(AD_NETWORK::Max)), nullptr);
  EXPECT_NE(dynamic_cast<NetBase*>(Network(AD_NETWORK::Base)), nullptr);
  EXPECT_NE(dynamic_cast<NetIronSource*>(Network(AD_NETWORK::IronSource)), nullptr);
  for (const auto& [network, init] : bridge->InitModules) {
    EXPECT_EQ(init->gameObject(), bridge->gameObject()) << engine::ToString(network);
    // The initialisers report into the facade's own table.
    EXPECT_EQ(init->listCallbacks(), bridge->Callbacks) << engine::ToString(network);
    EXPECT_EQ(init->AdManager(), bridge);
  }
  // Each network got the modules of the formats it has units for.
  EXPECT_NE(ModuleOf(AD_NETWORK::Max, AD_TYPE::Inter), nullptr);
  EXPECT_NE(ModuleOf(AD_NETWORK::Admob, AD_TYPE::Banner), nullptr);
  // A format in which the network has no unit gives null, not an empty module.
  EXPECT_EQ(ModuleOf(AD_NETWORK::Admob, AD_TYPE::Reward), nullptr);

  // The facade and its networks outlive a scene load.
  engine::SceneManager::Register("AdBridgeNext", 93, [] {});
  // The Ref turns false once its object is destroyed, so it can tell whether the facade survived.
  // That is asserted before the lines that go on using bridge.
  const engine::Ref<Brix::AdBridge> kept = bridge;
  engine::SceneManager::LoadScene("AdBridgeNext");
  engine::Runner::Step();
  ASSERT_TRUE(kept);
  EXPECT_EQ(Brix::AdBridge::Instant(), bridge);
  EXPECT_NE(Network(AD_NETWORK::Max), nullptr);
}

// Two separate faults in one start: an initialiser that throws keeps its place in the table, while
// one that claims a network already taken gets none.
TEST_F(AdBridgeStartUp, GoesOnPastAFailingAndADuplicateInitialiser) {
  Plans()[0].throwOnInit = true;         // AdMob's client fails to start
  Plans()[3].network = AD_NETWORK::Max;  // IronSource's class claims Max
  Start();
  EXPECT_EQ(log.Count(LogLevel::Error, "client failed to start"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "[Tovar3rdLib]==> Skip initialiser Brix.bridge_test.NetIronSource: network "
                      "Max is already served by Brix.bridge_test.NetMax"),
            1);
  // AdMob is listed although its start threw, and IronSource is missing because its class claimed
  // Max, which the earlier initialiser keeps.
  EXPECT_EQ(Networks(),
            (std::vector<AD_NETWORK>{AD_NETWORK::Admob, AD_NETWORK::Max, AD_NETWORK::Base}));
  EXPECT_NE(dynamic_cast<NetMax*>(Network(AD_NETWORK::Max)), nullptr);

  // The failed network is still routed to, and fails for want of modules.
  EXPECT_FALSE(bridge->IsAdLoaded(AD_TYPE::Banner, 0));
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "adformat Banner not exist, count: 0, it may casuse QuarnSDK still "
                      "initing!, dont worry! "),
            1);
  // A network nobody started falls back to the placeholder network.
  EXPECT_EQ(bridge->GetModule(AD_NETWORK::IronSource), Network(AD_NETWORK::Base));
}

// The second facade has to be inspected before the step, because the step is what destroys its
// object. Until then it must hold no initialisers.
TEST_F(AdBridgeStartUp, ASecondFacadeRemovesItsObjectAndStartsNothing) {
  Start();
  const engine::Ref<engine::GameObject> other = engine::GameObject::Create("Other");
  Brix::AdBridge* second = other->AddComponent<Brix::AdBridge>();
  EXPECT_TRUE(second->GetComponents<Brix::Init_>().empty());
  EXPECT_EQ(second->InitModules.Count(), 0u);
  // Still one line, from the first facade's start. A second start of the networks would make it
  // two.
  EXPECT_EQ(log.Count("[Tovar3rdLib]AdnetWork Max init!"), 1);
  engine::Runner::Step();
  EXPECT_FALSE(other);
  EXPECT_EQ(Brix::AdBridge::Instant(), bridge);
}

TEST_F(AdBridgeStartUp, RoutesEachUnitToItsNetwork) {
  Start();
  struct Case {
    AD_TYPE format;
    int ID;
    AD_NETWORK network;
  };
  // The same format can lead to different networks: Inter 0 is a Max unit and Inter 1 an AdMob
  // unit.
  for (const Case& c :
       {Case{AD_TYPE::Inter, 0, AD_NETWORK::Max}, Case{AD_TYPE::Inter, 1, AD_NETWORK::Admob},
        Case{AD_TYPE::Banner, 1, AD_NETWORK::Admob},
        Case{AD_TYPE::MRecs, 0, AD_NETWORK::IronSource}}) {
    EXPECT_EQ(bridge->GetModule(c.format, c.ID), Network(c.network))
        << engine::ToString(c.format) << " " << c.ID;
  }
  // A format without a list goes to the placeholder network, whatever the ID. (Networks that
  // start add an empty list for every format they ask about; take it out again.)
  asset->adUnits.Remove(AD_TYPE::Native);
  EXPECT_EQ(bridge->GetModule(AD_TYPE::Native, 0), Network(AD_NETWORK::Base));
  EXPECT_EQ(bridge->GetModule(AD_TYPE::Native, 7), Network(AD_NETWORK::Base));

  bridge->LoadAd(AD_TYPE::Inter, 1);
  bridge->HideAd(AD_TYPE::Banner, 1);
  // The module receives the ID of the format-wide list unchanged. Inter 1 is AdMob's only
  // interstitial, yet its module is asked for 1 and not for 0.
  EXPECT_EQ(ModuleOf(AD_NETWORK::Admob, AD_TYPE::Inter)->loads, std::vector<int>{1});
  EXPECT_EQ(ModuleOf(AD_NETWORK::Admob, AD_TYPE::Banner)->hides, std::vector<int>{1});
  EXPECT_TRUE(bridge->IsAdLoaded(AD_TYPE::Inter, 0));
  // Only the module's answer changes between the two queries, so the facade has to ask again each
  // time and may not keep the earlier result. Both queries are logged, which gives the count of 2
  // below.
  ModuleOf(AD_NETWORK::Max, AD_TYPE::Inter)->loaded = false;
  EXPECT_FALSE(bridge->IsAdLoaded(AD_TYPE::Inter, 0));
  EXPECT_EQ(log.Count("[Tovar3rdLib]==>check ad loaded Max"), 2);
}

// Max has units but is not ready, so it has no Inter module yet. The request is still routed to it
// and ends in a logged error and false, not in an exception or a switch to another network.
TEST_F(AdBridgeStartUp, AnUnreadyNetworkIsStillAskedAndAnswersFalse) {
  Plans()[1].ready = false;
  Start();
  EXPECT_FALSE(bridge->IsAdLoaded(AD_TYPE::Inter, 0));
  EXPECT_EQ(log.Count("[Tovar3rdLib]==>check ad loaded Max"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "adformat Inter not exist, count: 0, it may casuse QuarnSDK still "
                      "initing!, dont worry! "),
            1);
}

TEST_F(AdBridgeStartUp, AnIdOutsideTheListIsRaisedToTheCallerBeforeAnything) {
  Start();
  int answers = 0;
  struct Case {
    AD_TYPE format;
    int ID;
    const char* message;
  };
  // The edges of the range: with two Inter units 2 is the first ID past the end, with one Reward
  // unit it is 1, and -1 lies below the start.
  for (const Case& c : {
           Case{AD_TYPE::Inter, 2,
                "your Inter only has 2 IDs! \nwhat do u mean: \"Show Inter ID number 2\"?"},
           Case{AD_TYPE::Inter, 3,
                "your Inter only has 2 IDs! \nwhat do u mean: \"Show Inter ID number 3\"?"},
           Case{AD_TYPE::Inter, -1,
                "your Inter only has 2 IDs! \nwhat do u mean: \"Show Inter ID number -1\"?"},
           Case{AD_TYPE::Reward, 1,
                "your Reward only has 1 IDs! \nwhat do u mean: \"Show Reward ID number 1\"?"},
       }) {
    // All four kinds of request must refuse a bad ID in the same way. The lambdas hold a reference
    // to c, which is fine as they run within the same pass of the loop.
    const std::vector<std::function<void()>> requests = {
        [&] { bridge->LoadAd(c.format, c.ID); },
        [&] { bridge->HideAd(c.format, c.ID); },
        [&] { bridge->IsAdLoaded(c.format, c.ID); },
        [&] { bridge->ShowAd(c.format, c.ID, [&](int, Brix::AdUnitState) { ++answers; }); },
    };
    for (const auto& request : requests) {
      // Caught by hand because the message is compared as well. The failure line is reached only
      // when the request did not throw.
      try {
        request();
        ADD_FAILURE() << "no error for " << c.message;
      } catch (const engine::Exception& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
  // A refused show could answer later from the queue, so a frame runs before the count is read.
  // The caller has the exception already and must not get an answer on top of it.
  engine::Runner::Step();
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(ModuleOf(AD_NETWORK::Max, AD_TYPE::Inter)->loads.empty());
}

TEST_F(AdBridgeStartUp, ANativeShowWithoutAnAdmobNativeModuleDoesNothing) {
  Start();
  engine::GameObject* parent = engine::GameObject::Create("Slot");
  const engine::Template view("AD/AdNativeTest", [](engine::GameObject&) {});
  // Start() writes log lines of its own. Clearing them lets the check at the end demand a log
  // without a single line.
  log.Clear();
  bridge->ShowAd(parent->transform(), 0);
  // The overload with a view template must be just as quiet: no child under the slot, and no
  // error.
  bridge->ShowAd(parent->transform(), 0, &view, 0.5f, 0.5f, 1, 1);
  engine::Runner::Step();
  EXPECT_EQ(parent->transform()->childCount(), 0);
  EXPECT_TRUE(log.lines().empty());
}

// The debugger gesture: three fingers held, a fourth tapped.
class AdBridgeGesture : public AdBridgeStartUp {
 protected:
  // Each call gives the complete set of touches for one frame, so a finger left out counts as
  // lifted. Three fingers stay down throughout, and only the fourth changes its phase.
  void Frame(float secondFingerX, std::optional<engine::TouchPhase> fourth) {
    std::vector<engine::Touch> touches = {
        {0, {100, 100}, {}, engine::TouchPhase::Stationary},
        {1, {secondFingerX, 100}, {}, engine::TouchPhase::Stationary},
        {2, {300, 500}, {}, engine::TouchPhase::Stationary}};
    if (fourth) touches.push_back({3, {500, 900}, {}, *fourth});
    engine::InputFeed::SetTouches(touches);
    engine::Runner::Step();
  }
  // A tap takes two frames, one in which the finger lands and one in which it lifts.
  void TapFourth(float secondFingerX) {
    Frame(secondFingerX, engine::TouchPhase::Began);
    Frame(secondFingerX, engine::TouchPhase::Ended);
  }
};

TEST_F(AdBridgeGesture, FiveTapsOfAFourthFingerOpenADebugger) {
  struct Case {
    const char* name;
    bool developmentBuild;
    bool debuggerOn;
    AD_NETWORK mediation;
    float secondFingerX;  // finger 0 is at x 100; the screen is 1080 wide
    int taps;
    int liftToTwoAfter;  // taps after which only two fingers stay for a frame; -1 never
    std::optional<AD_NETWORK> opened;
  };
  // The distance between the first two fingers picks the debugger: x 200 gives a spread of 100 and
  // opens the mediation network's, x 900 gives 800 and opens AdMob's. In the lifting cases the
  // count starts again after tap 4, so 5 taps leave only 1 counted, while 9 taps leave the 5 that
  // are needed.
  const Case cases[] = {
      {"close fingers open the mediation network", true, true, AD_NETWORK::Max, 200, 5, -1,
       AD_NETWORK::Max},
      {"far fingers open AdMob", true, true, AD_NETWORK::Max, 900, 5, -1, AD_NETWORK::Admob},
      {"four taps are not enough", true, true, AD_NETWORK::Max, 200, 4, -1, std::nullopt},
      {"two fingers start the count again", true, true, AD_NETWORK::Max, 200, 5, 4, std::nullopt},
      {"and five more taps open it", true, true, AD_NETWORK::Max, 200, 9, 4, AD_NETWORK::Max},
      {"only in a development build", false, true, AD_NETWORK::Max, 200, 5, -1, std::nullopt},
      {"only when the asset asks for it", true, false, AD_NETWORK::Max, 200, 5, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one test body, so each needs a fresh engine and a new asset. The settings go
    // in before Start().
    kart::testing::ResetEngine();
    Prepare();
    asset->IsMediationDebugger = c.debuggerOn;
    asset->MEDIATION_NETWORK = c.mediation;
    engine::Application::set_isDevelopmentBuild(c.developmentBuild);
    log.Clear();
    Start();
    for (int tap = 0; tap < c.taps; ++tap) {
      TapFourth(c.secondFingerX);
      // Taps are counted from 1 here, so -1 never matches.
      if (tap + 1 == c.liftToTwoAfter) {
        engine::InputFeed::SetTouches({{0, {100, 100}, {}, engine::TouchPhase::Stationary},
                                       {1, {200, 100}, {}, engine::TouchPhase::Stationary}});
        engine::Runner::Step();
      }
    }
    // Every network in the list is checked, not just the expected one, so a debugger opened on the
    // wrong network fails as well. An empty opened equals no network and expects 0 throughout.
    for (AD_NETWORK network : {AD_NETWORK::Admob, AD_NETWORK::Max, AD_NETWORK::IronSource}) {
      EXPECT_EQ(Network(network)->debuggerOpens, c.opened == network ? 1 : 0)
          << engine::ToString(network);
    }
    EXPECT_EQ(log.Count("[Tovar3rdLib]===> Open admob Debugger"),
              c.opened == AD_NETWORK::Admob ? 1 : 0);
  }
}

TEST_F(AdBridgeGesture, LogsTheCountWidthAndSpreadAndSurvivesADebuggerError) {
  asset->IsMediationDebugger = true;
  asset->MEDIATION_NETWORK = AD_NETWORK::Base;  // whose debugger is not implemented
  engine::Application::set_isDevelopmentBuild(true);
  Start();
  for (int tap = 0; tap < 5; ++tap) TapFourth(200);
  // Both frames of a tap log the number of taps finished before it, so the first tap logs 0 twice
  // and the fifth logs 4 twice. The 100 is the distance between x 100 and x 200.
  EXPECT_EQ(log.Count("[Tovar3rdLib]===> 3 finger trigger 0--1080--100"), 2);
  EXPECT_EQ(log.Count("[Tovar3rdLib]===> 3 finger trigger 4--1080--100"), 2);
  EXPECT_EQ(log.CountContaining("ShowAdDebugger"), 1);
  // The frames go on, and the count starts again.
  TapFourth(200);
  // The sixth tap logs 0 in both its frames, which raises the earlier 2 to 4. Had the error left
  // the count standing, it would have stayed at 2.
  EXPECT_EQ(log.Count("[Tovar3rdLib]===> 3 finger trigger 0--1080--100"), 4);
}

class Listener : public engine::Behaviour, public Brix::IAppStateChange {
 public:
  // The state is recorded before the throw, so a broken listener still shows that it was reached.
  void OnAppStateChanged(AppState state) override {
    heard.push_back(state);
    if (throws) throw std::runtime_error("listener broke");
  }
  std::vector<AppState> heard;
  bool throws = false;
};

TEST_F(AdBridgeStartUp, FocusChangesReachActiveListenersOffTheFacadesObject) {
  Start();
  // This listener is created before the one named heard and has to be told first. The last part of
  // the test depends on that order.
  auto* broken = engine::GameObject::Create("broken")->AddComponent<Listener>();
  auto* heard = engine::GameObject::Create("heard")->AddComponent<Listener>();
  // Enabled and active, but on the facade's own object, which alone is enough to leave it out.
  auto* onFacade = bridge->gameObject()->AddComponent<Listener>();
  auto* disabled = engine::GameObject::Create("disabled")->AddComponent<Listener>();
  disabled->set_enabled(false);
  auto* inactive = engine::GameObject::Create("inactive")->AddComponent<Listener>();
  inactive->gameObject()->SetActive(false);

  engine::Runner::SetApplicationFocus(false);
  engine::Runner::SetApplicationFocus(true);
  const std::vector<AppState> both = {AppState::Background, AppState::Foreground};
  EXPECT_EQ(broken->heard, both);
  EXPECT_EQ(heard->heard, both);
  EXPECT_TRUE(onFacade->heard.empty());
  EXPECT_TRUE(disabled->heard.empty());
  EXPECT_TRUE(inactive->heard.empty());

  // An error ends the round: the listeners after it hear nothing.
  broken->throws = true;
  engine::Runner::SetApplicationFocus(false);
  EXPECT_EQ(log.Count(LogLevel::Error, "listener broke"), 1);
  // If the round had gone on past the error, this list would have a third entry, Background.
  EXPECT_EQ(heard->heard, both);
}

TEST_F(AdBridgeStartUp, LosingFocusRestartsTheAppOpenClockOfIdZeroOnly) {
  Start();
  const auto thirty = [] { return 30.0f; };
  bridge->SetCappingTime(thirty, AD_TYPE::Aoa, false, 0);
  bridge->SetCappingTime(thirty, AD_TYPE::Aoa, false, 1);
  bridge->SetCappingTime(thirty, AD_TYPE::Inter, false, 0);
  // Twenty seconds in half-second frames leave 10 of the 30 on each of the three clocks.
  engine::Runner::RunFor(20, 0.5f);
  engine::Runner::SetApplicationFocus(false);
  // The remaining time comes back through the reference argument.
  const auto remaining = [&](AD_TYPE format, int ID) {
    float seconds = 0;
    bridge->checkCappingTime(seconds, format, ID);
    return seconds;
  };
  EXPECT_FLOAT_EQ(remaining(AD_TYPE::Aoa, 0), 30);
  EXPECT_FLOAT_EQ(remaining(AD_TYPE::Aoa, 1), 10);
  EXPECT_FLOAT_EQ(remaining(AD_TYPE::Inter, 0), 10);
  engine::Runner::RunFor(5, 0.5f);
  engine::Runner::SetApplicationFocus(true);
  // Five seconds have passed since focus was lost, so 25 remain. Regaining focus must not restart
  // the clock, or this would be 30 again.
  EXPECT_FLOAT_EQ(remaining(AD_TYPE::Aoa, 0), 25);
}

}  // namespace
