// The flow part in the sample game scene: the start-up chores, the app state, the interstitial,
// app-open, rate-us and offline policy read from remote values, and the booster analytics.

#include "game/flow/GM_Flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/LocalDataLoader.h"
#include "game/flow/GM_Car.h"
#include "game/flow/GM_Sound.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using engine::Runner;
using kart::testing::FlowSceneTest;
using Strings = std::vector<std::string>;

// Fragments of log lines, not whole lines: the tests look for them with CountContaining. They must
// match the wording of the logged messages, or a check that expects zero would pass without
// proving anything.
constexpr const char* kInterRequest = "AdBridge Call Show Ad Inter!";
constexpr const char* kInterCapped = "Inter still capping time";
constexpr const char* kAoaRequest = "AdBridge Call Show Ad Aoa!";

// Remote values that matter from the start are set before StartPlaying or Load. StartPlaying
// leaves the play clock at the fourth frame, so delays measured from there are exact multiples of
// kFrame.
class FlowScene : public FlowSceneTest {
 protected:
  // Loads the scene, lets the parts start, then makes the state Playing at an exact game time.
  void StartPlaying() {
    Load();
    Runner::StepFrames(4, kFrame);
    flow->set_eGMState(EGMState::Playing);
    // Cleared last, so that neither the start-up messages nor the line about the state change
    // enter the counts of a test.
    log.Clear();
  }
};

// The handlers are added after Load but before the first frame, because the start-up chores run in
// that frame. One step covers both the chores and the settings that are applied again after it.
TEST_F(FlowScene, StartingCountsTheSessionSavesShowsTheBannerAndReappliesTheSettingsAfterTheFrame) {
  Load();
  Strings heard;
  using Switch = engine::Event<bool>::Handler;
  actions->ON_SOUND_MUTE_CHANGE += Switch::Lambda([&](bool) { heard.push_back("sound"); });
  actions->ON_MUSIC_MUTE_CHANGE += Switch::Lambda([&](bool) { heard.push_back("music"); });
  actions->ON_VIBRATE_CHANGE += Switch::Lambda([&](bool) { heard.push_back("vibrate"); });
  EXPECT_EQ(engine::Application::targetFrameRate(), GM_Flow::kTargetFrameRate);
  // Read before the step that raises the count, so the test holds for whatever session number the
  // scene loads with.
  const int sessions = Record().iSessionCount;

  Runner::Step(kFrame);
  EXPECT_EQ(Record().iSessionCount, sessions + 1);
  EXPECT_EQ(heard, (Strings{"sound", "music", "vibrate"}));
  EXPECT_EQ(log.CountContaining("AdBridge Call Show Ad Banner!"), 1);
  // Loads the stored data as a separate object. The live record alone would show the raised count
  // even if nothing had been written.
  const std::unique_ptr<Data::UserLocalData> saved = LocalDataLoader::Load<Data::UserLocalData>();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->iSessionCount, sessions + 1);
}

// The handler reads the stored state while the event runs. "Loading>Playing stored Loading"
// therefore shows that listeners are told first and the field changes afterwards, which matters to
// a listener that asks the flow part instead of using its arguments.
TEST_F(FlowScene, TheStateChangesOnceAndStartsThePlayClock) {
  Load();
  Runner::StepFrames(3, kFrame);
  std::vector<std::string> heard;
  actions->OnGMStateChange +=
      engine::Event<EGMState, EGMState>::Handler::Lambda([&](EGMState from, EGMState to) {
        heard.push_back(engine::Format("{0}>{1} stored {2}", from, to, flow->eGMState()));
      });
  // The state is already Loading, so this takes the path of an unchanged value: no event and no
  // log line.
  flow->set_eGMState(EGMState::Loading);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(log.CountContaining("eGMState"), 0);

  flow->set_eGMState(EGMState::Playing);
  EXPECT_EQ(heard, (Strings{"Loading>Playing stored Loading"}));
  EXPECT_EQ(flow->eGMState(), EGMState::Playing);
  EXPECT_EQ(log.Count("GM_Flow -> eGMState -> set from [Loading] to [Playing]"), 1);
  // Three frames were stepped before the change, so the play clock starts at 3 * kFrame and not at
  // zero.
  EXPECT_FLOAT_EQ(flow->timeStart(), 3 * kFrame);
  flow->set_eGMState(EGMState::Playing);
  EXPECT_EQ(heard.size(), 1u);
}

// One row of the table. secondsPlayed is added to the time of the rows before it: 29.75 and then
// 0.25 make 30 seconds, and the later rows stay there with 0. The order of the rows therefore
// matters.
struct InterGate {
  const char* name;
  float secondsPlayed;
  int sessions;
  int flagsTaken;
  bool timePasses;
  bool flagsPass;
};

TEST_F(FlowScene, TheInterstitialWaitsForTheFirstDelayThenForTheFirstSessionsFlags) {
  Remote("first_time_delay", "30");
  Remote("first_checkpoint_delay", "3");
  // No capping, so a missing request can only come from the two delays under test.
  Remote("inter_ad_capping_time", "0");
  StartPlaying();
  const InterGate gates[] = {
      {"29.75 s", 29.75f, 2, 0, false, false},
      {"30 s", 0.25f, 2, 0, true, true},
      {"first session, 2 flags", 0, 1, 2, true, false},
      {"first session, 3 flags", 0, 1, 3, true, true},
      {"second session, no flag", 0, 2, 0, true, true},
  };
  for (const InterGate& gate : gates) {
    SCOPED_TRACE(gate.name);
    // The cast drops any part of a frame, so a row's seconds have to be whole multiples of kFrame
    // to land on the intended time.
    Runner::StepFrames(static_cast<int>(gate.secondsPlayed / kFrame), kFrame);
    Record().iSessionCount = gate.sessions;
    Record().iCPCompletedCount = gate.flagsTaken;
    log.Clear();
    flow->TryShowInter(false);
    // The conditions are checked in order. At 29.75 s neither one logs a pass; with 2 of 3 flags
    // in the first session only the time passes; at 3 flags both do and the request follows. From
    // the second session on, no flag is needed.
    EXPECT_EQ(log.CountContaining("Condition first_time_delay pass"), gate.timePasses ? 1 : 0);
    EXPECT_EQ(log.CountContaining("Condition first_checkpoint_delay pass"), gate.flagsPass ? 1 : 0);
    EXPECT_EQ(log.CountContaining(kInterRequest), gate.flagsPass ? 1 : 0);
  }
  // The log holds only the last row here: 3 flags required, session 2, 0 flags taken. The "30 s"
  // row has the same numbers, so without the clearing in the loop this line would be counted
  // twice.
  EXPECT_EQ(log.Count(engine::Format("[s] GM_Flow -> TryShowInter -> Condition "
                                     "first_checkpoint_delay cpIndex [{0}] / currentSS [{1}] / "
                                     "currentCPCompletedIndex [{2}]",
                                     3, 2, 0)),
            1);
}

// The first try comes right after the start and is already capped, as 30 seconds have not gone by
// yet. After RunFor(30) the same call gets through.
TEST_F(FlowScene, TheInterstitialIsCappedByTheFacadeFromTheRemoteTimeReadAtEachShow) {
  Remote("first_time_delay", "0");
  Remote("inter_ad_capping_time", "30");
  StartPlaying();
  // The second session passes the flag condition with no flag taken, which leaves the capping to
  // decide.
  Record().iSessionCount = 2;
  flow->TryShowInter(false);
  EXPECT_EQ(log.CountContaining(kInterCapped), 1);

  Runner::RunFor(30.0f, kFrame);
  log.Clear();
  flow->TryShowInter(false);
  EXPECT_EQ(log.CountContaining(kInterRequest), 1);
  EXPECT_EQ(log.CountContaining(kInterCapped), 0);

  // A longer remote capping applies at the next show.
  Remote("inter_ad_capping_time", "1000");
  log.Clear();
  flow->TryShowInter(false);
  EXPECT_EQ(log.CountContaining(kInterCapped), 1);
}

// The switch is read at each death, so one scene can serve all the rows. "2" is not a boolean: it
// logs one error and counts as off.
TEST_F(FlowScene, ADeathAsksForAnInterstitialOnlyWhenTheRemoteSwitchIsOn) {
  Remote("first_time_delay", "0");
  StartPlaying();
  Record().iSessionCount = 2;
  const struct {
    const char* text;
    int requests;
    int errors;
  } cases[] = {{"false", 0, 0}, {"true", 1, 0}, {"2", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Remote("inter_player_dead", c.text);
    log.Clear();
    actions->OnPlayerDie();
    EXPECT_EQ(log.CountContaining(kInterRequest), c.requests);
    EXPECT_EQ(log.CountContaining("RemoteKeyValue -> inter_player_dead -> '2' is not a boolean"),
              c.errors);
  }
}

// Each threshold is inclusive and has its own remote value. Session 2 reaches the start threshold
// of 2 but not the return threshold of 3; session 3 reaches both.
TEST_F(FlowScene, AppOpenAdsGoFromTheRemoteSessionCountOnAtStartAndWhenTheAppComesBack) {
  Remote("aoa_app_open_session_start", "2");
  Remote("aoa_app_back_session_start", "3");
  Load();
  Runner::Step(kFrame);
  const struct {
    int sessions;
    int atStart;
    int onReturn;
  } cases[] = {{1, 0, 0}, {2, 1, 0}, {3, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sessions);
    Record().iSessionCount = c.sessions;
    log.Clear();
    flow->TryShowAOAStart();
    EXPECT_EQ(log.Count(engine::Format("GM_Flow -> TryShowAOAStart -> ss condition [{0}] / [2]",
                                       c.sessions)),
              1);
    EXPECT_EQ(log.Count("GM_Flow -> TryShowAOAStart -> ss condition pass"), c.atStart);
    EXPECT_EQ(log.CountContaining(kAoaRequest), c.atStart);

    log.Clear();
    // Losing the focus must stay silent; the attempt belongs to the moment the focus returns. The
    // log was cleared just before, so the request made by TryShowAOAStart is not counted again.
    Runner::SetApplicationFocus(false);
    EXPECT_EQ(log.CountContaining("TryShowAOAHideBack"), 0);
    Runner::SetApplicationFocus(true);
    EXPECT_EQ(log.Count("GM_Flow -> TryShowAOAHideBack -> ss condition pass"), c.onReturn);
    EXPECT_EQ(log.CountContaining(kAoaRequest), c.onReturn);
  }
}

TEST_F(FlowScene, TheRatePopupOpensOnceAtTheRemoteWorldAndNeverAfterRating) {
  LoadWorld();
  Data::WorldDataDynamic* row = Record().WorldDynamicDataCurrent();
  ASSERT_NE(row, nullptr);
  // The threshold is taken from the loaded world's own id, so the test does not depend on which
  // world the scene opens.
  Remote("level_show_rate", std::to_string(row->iWorldId));
  TakeOpened();
  GM_Sound* sound = gm->sound.Get();

  // Raised twice on purpose: the first call opens the popup and sets bRatePopupShowed, and the
  // second finds it set and opens nothing.
  actions->OnNewWorldLoaded(level->worldManagerCurrent());
  actions->OnNewWorldLoaded(level->worldManagerCurrent());
  EXPECT_EQ(TakeOpened(), (Strings{"PopupRateUs"}));
  EXPECT_TRUE(Record().bRatePopupShowed);
  EXPECT_EQ(log.Count("GM_Flow -> TryShowRate -> ShowPopup(EPopupType.RateUs"), 1);
  EXPECT_TRUE(sound->currentAudioSourceBG());

  // The shown flag is taken back so that only bRated can hold the popup down.
  Record().bRatePopupShowed = false;
  Record().bRated = true;
  actions->OnNewWorldLoaded(level->worldManagerCurrent());
  EXPECT_TRUE(TakeOpened().empty());
}

// The steps build on each other. What counts is the turn to offline, not being offline: the second
// NotReachable opens nothing, while the one after the carrier network opens the popup again.
TEST_F(FlowScene, TheConnectionPopupOpensOncePerTurnToOfflineWhileOfflinePlayIsOn) {
  Remote("offline_play_on_off", "true");
  Load();
  Runner::Step(kFrame);
  // Throws away what the start opened, as TakeOpened hands over the names gathered since its last
  // call.
  TakeOpened();
  using engine::NetworkReachability;
  const struct {
    NetworkReachability reachability;
    int popups;
  } steps[] = {
      {NetworkReachability::NotReachable, 1},
      {NetworkReachability::NotReachable, 0},
      {NetworkReachability::ReachableViaCarrierDataNetwork, 0},
      {NetworkReachability::NotReachable, 1},
      {NetworkReachability::ReachableViaLocalAreaNetwork, 0},
  };
  for (const auto& step : steps) {
    engine::Application::set_internetReachability(step.reachability);
    Runner::StepFrames(2, kFrame);
    EXPECT_EQ(TakeOpened().size(), static_cast<size_t>(step.popups));
  }
}

TEST_F(FlowScene, TheOfflineWatcherStartsFromTheLocalSwitchWhenNoFetchSucceeds) {
  services::firebase::FirebaseBackend::FetchScript failing;
  failing.status = services::firebase::FetchStatus::Failure;
  failing.reason = services::firebase::FailureReason::Error;
  // The failing result is scripted before Load, so it is in place before the scene can ask for a
  // fetch.
  analytics->ScriptFetch(failing);
  Remote("offline_play_on_off", "true");
  engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
  Load();
  Runner::StepFrames(2, kFrame);
  // Makes sure that the popup below did not come from a finished fetch.
  EXPECT_FALSE(Brix::FireBaseBridge::Instant()->isFetchDOne());
  EXPECT_EQ(TakeOpened(), (Strings{"PopupConnectionError"}));
}

TEST_F(FlowScene, OfflinePlayOffOpensNoConnectionPopup) {
  Remote("offline_play_on_off", "false");
  engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
  Load();
  Runner::StepFrames(3, kFrame);
  EXPECT_TRUE(TakeOpened().empty());
}

TEST_F(FlowScene, BoosterStartsAreSentToAnalyticsNitroAndStopsAreNot) {
  Load();
  Runner::Step(kFrame);
  // The car manager runs boosters too and refuses a nitro use: the flow part is heard alone.
  engine::DestroyImmediate(GM::Instant()->cars.Get());
  // A null parameter means that no event may be sent. The other texts are compared letter for
  // letter, so "gravati_coil" has to match the name that is really sent.
  const struct {
    EItemType type;
    EItemAction action;
    const char* parameter;
  } cases[] = {
      {EItemType::Skip, EItemAction::Start, "skip"},
      {EItemType::Gravity, EItemAction::Start, "gravati_coil"},
      {EItemType::Fly, EItemAction::Start, "wings"},
      {EItemType::NOS, EItemAction::Start, nullptr},
      {EItemType::Skip, EItemAction::Stop, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::Format("{0} {1}", c.type, c.action));
    // Each row starts with no recorded events, otherwise the Skip start would still be found in
    // the rows that expect none.
    analytics->analytics().Clear();
    actions->OnPlayerUseItem(c.type, c.action);
    Runner::Step(kFrame);
    const auto sent = analytics->analytics().EventsNamed("user_use_booster");
    if (!c.parameter) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    // Stops the test before sent[0] is read from an empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameters, (std::vector<services::firebase::AnalyticsParameter>{
                                      services::firebase::AnalyticsParameter(c.parameter, 1)}));
  }
}

TEST_F(FlowScene, SpendingCoinsPlaysTheCashSoundGainingDoesNot) {
  Load();
  Runner::Step(kFrame);
  GM_Sound* sound = gm->sound.Get();
  // The arguments are the old and the new amount: 10 to 20 is a gain and stays silent, 20 to 5 is
  // a spend and plays the sound once.
  actions->OnMoneyChangeTo(10, 20);
  EXPECT_EQ(sound->timesPlayed(EAudioSound::SFX_SpendCash), 0);
  actions->OnMoneyChangeTo(20, 5);
  EXPECT_EQ(sound->timesPlayed(EAudioSound::SFX_SpendCash), 1);
}

TEST_F(FlowScene, ACompletedLevelOpensTheFreeCarPopupOnlyForALockedProgressCarInANewWorld) {
  Load();
  Runner::Step(kFrame);
  // Any item will do, since the flow part is only given a non-null pointer as the locked progress
  // car. It points into the shop's own array and is not owned here.
  const ShopItemStaticData* someCar = &gm->shopItem->arrShopItemStaticData().front();
  const struct {
    bool progressCarLocked;
    bool beaten;
    const char* popup;
  } cases[] = {
      {true, false, "UI_Popup_UpdateItemProgress"},
      {true, true, "UI_Popup_LevelComplete"},
      {false, false, "UI_Popup_LevelComplete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.popup);
    gm->shopItem->shopItemProgressCurrent = c.progressCarLocked ? someCar : nullptr;
    // Both conditions are needed for the free car popup: a world beaten before falls back to the
    // level-complete popup even with a locked car, and so does a new world without one.
    Record().WorldDynamicDataCurrent()->bBeated = c.beaten;
    TakeOpened();
    flow->TryShowUIWhenLevelCompleted();
    EXPECT_EQ(TakeOpened(), (Strings{c.popup}));
  }
}

TEST_F(FlowScene, ALoadedWorldStartsTheAnalyticsLevelAfterItsSavedFlag) {
  LoadWorld();
  Data::WorldDataDynamic* row = Record().WorldDynamicDataCurrent();
  // Set before the event, because the level number is taken from the saved flag when the world is
  // reported: flag 2 gives level 3.
  row->iCheckPointCurrent = 2;
  actions->OnNewWorldLoaded(level->worldManagerCurrent());
  Runner::RunFor(1.5f, kFrame);  // analytics wait for the first fetch
  const auto starts = analytics->analytics().EventsNamed("level_start");
  ASSERT_FALSE(starts.empty());
  // Loading the world may already have sent a level_start of its own, so the newest event is the
  // one to check.
  EXPECT_EQ(starts.back().Find("level")->ToText(), "level=3");
  EXPECT_EQ(starts.back().Find("world_id")->ToText(), "world_id=" + std::to_string(row->iWorldId));
}

}  // namespace
