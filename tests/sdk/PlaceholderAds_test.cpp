// The placeholder network's format modules: fake loads on scaled time with seeded draws, the
// views from the "AD/..." templates with their description, buttons and placement, and what the
// caller and the event table hear.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Runner.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AdBridge.h"
#include "sdk/AdUnitModuleAoa_Base.h"
#include "sdk/AdUnitModuleBanner_Base.h"
#include "sdk/AdUnitModuleInter_Base.h"
#include "sdk/AdUnitModuleMrecs_Base.h"
#include "sdk/AdUnitModuleNative_Base.h"
#include "sdk/AdUnitmoduleReward_Base.h"
#include "tests/sdk/PlaceholderFixture.h"

namespace {

using Brix::AD_NETWORK;
using Brix::AD_TYPE;
using Brix::AdUnitEvent;
using Brix::AdUnitState;
using Brix::BannerPosition;
using engine::LogLevel;
using kart::testing::SeenAnswer;
using kart::testing::SeenEvent;

// These two are the `max` halves of the pairs given to SeedDraws. They must equal the upper bounds
// the modules draw with, because a seed is only proven to give the listed values for exactly those
// ranges, taken in exactly that order.
constexpr int kLoad = 2;   // a fake-load draw: 1 loads, 0 fails
constexpr int kShow = 10;  // a show draw: 0 fails

// Each test follows the same path: seed the draws, build the asset, Start it, let the fake load's
// time pass, then show, press or hide. The order matters, since SeedDraws resets the generator and
// the asset must be complete before Start reads it. Answers to a caller's Recorder arrive during
// the call itself, while the tests run a frame before they read `events`.
class PlaceholderAds : public kart::testing::PlaceholderTest {
 protected:
  static std::string ViewText(const Brix::PlaceholderModule* module) {
    return module->view()->GetComponentInChildren<engine::Text>(true)->text;
  }
  // The index follows the order of the template's children. In the full-screen views 0 is the
  // close button and, for the rewarded one, 1 is the grant button; in the MREC view 0 is the size
  // toggle. A missing button makes `at` throw instead of reading past the end.
  static engine::Button* ButtonOf(const Brix::PlaceholderModule* module, size_t index) {
    return module->view()->GetComponentsInChildren<engine::Button>(true).at(index);
  }
  // Meant for the banner and MREC views, whose root fills the screen and whose first child is the
  // part that is moved. In a full-screen view the first child is just the text.
  static engine::RectTransform* Placed(const Brix::PlaceholderModule* module) {
    return module->view()->transform()->GetChild(0)->gameObject()->GetComponent<
        engine::RectTransform>();
  }
  // Runs a little over the fake load's second.
  static void RunLoad() { engine::Runner::RunFor(1.05f); }
};

TEST_F(PlaceholderAds, AnInterstitialLoadsAfterASecondShowsItsUnitAndClosesIntoAReload) {
  // One load draw that succeeds and one show draw that is not 0. The reload started by closing has
  // no seeded result, because the test ends before that result matters.
  SeedDraws({{kLoad, 1}, {kShow, 3}});
  Brix::Init_Base* init = Start(Asset({{AD_TYPE::Inter, {{AD_NETWORK::Base, "unit-<b>0</b>"}}}}));
  auto* inter = ModuleOf<Brix::AdUnitModuleInter_Base>(init, AD_TYPE::Inter);
  ASSERT_NE(inter, nullptr);
  // The view already exists once Start returns, but it stays inactive until a show.
  EXPECT_FALSE(inter->view()->activeSelf());
  // The two runs bracket the load time: at 0.9 s it is still pending, at 1.1 s it is done.
  engine::Runner::RunFor(0.9f);
  EXPECT_FALSE(init->IsAdLoaded(AD_TYPE::Inter, 0));
  engine::Runner::RunFor(0.2f);
  EXPECT_TRUE(init->IsAdLoaded(AD_TYPE::Inter, 0));
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> Inter - unit-<b>0</b> loaded! <=="), 1);

  inter->Show(0, Recorder());
  EXPECT_TRUE(inter->view()->activeSelf());
  EXPECT_TRUE(inter->IsUnitShowed());
  // The unit id comes from outside: shown as written, markup and all.
  EXPECT_EQ(ViewText(inter), "Quarn SDK Inter base \n ID: unit-<b>0</b> \n Ad network: Base");
  EXPECT_FALSE(inter->view()->GetComponentInChildren<engine::Text>(true)->supportRichText);
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> Inter - unit-<b>0</b> show! <=="), 1);
  // No frame has run since Show, so the Open answer must have been given inside the call.
  EXPECT_EQ(answers, (std::vector<SeenAnswer>{{0, AdUnitState::Open}}));

  ButtonOf(inter, 0)->OnPointerClick();
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> Inter close! <=="), 1);
  EXPECT_EQ(answers.back(), (SeenAnswer{0, AdUnitState::Closed}));
  EXPECT_FALSE(inter->IsUnitShowed());
  EXPECT_FALSE(inter->view()->activeSelf());
  EXPECT_TRUE(inter->IsLoading(0));
  EXPECT_TRUE(inter->IsLoaded(0));  // stays loaded while it reloads
  // A frame gives any waiting event the chance to arrive; without it the empty list would prove
  // nothing.
  engine::Runner::Step();
  EXPECT_TRUE(events.empty());  // the interstitial reports no events
}

TEST_F(PlaceholderAds, AFailedLoadIsTriedAgainEverySecondUntilADrawSucceeds) {
  // One draw per attempt, a second apart: 0 at 1 s, 0 at 2 s, 1 at 3 s. The first run stops at
  // 2.05 s, after both failures, and RunLoad carries the clock to 3.10 s, past the success.
  SeedDraws({{kLoad, 0}, {kLoad, 0}, {kLoad, 1}});
  Brix::Init_Base* init = Start(Asset({{AD_TYPE::Aoa, {{AD_NETWORK::Base, "aoa-0"}}}}));
  auto* aoa = ModuleOf<Brix::AdUnitModuleAoa_Base>(init, AD_TYPE::Aoa);
  ASSERT_NE(aoa, nullptr);
  engine::Runner::RunFor(2.05f);
  EXPECT_FALSE(aoa->IsLoaded(0));
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> Aoa load failed! <=="), 2);
  // After a failure the unit counts as loading again, since the next attempt is already under way.
  EXPECT_TRUE(aoa->IsLoading(0));
  RunLoad();
  EXPECT_TRUE(aoa->IsLoaded(0));
  EXPECT_FALSE(aoa->IsLoading(0));
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> Aoa loaded! <=="), 1);
  // A failure event carries the unit's text ID and then the message, while the loaded event
  // carries the ID alone.
  const SeenEvent failed{AD_TYPE::Aoa, AdUnitEvent::OnLoadFailed,
                         {"aoa-0", "fake load fail, dont worry!"}};
  EXPECT_EQ(events, (std::vector<SeenEvent>{
                        failed, failed, {AD_TYPE::Aoa, AdUnitEvent::OnLoaded, {"aoa-0"}}}));
}

TEST_F(PlaceholderAds, AFailedShowAnswersInteruptAndLeavesTheUnitLoaded) {
  // What differs between the three full-screen formats when a show fails: the log text and the
  // events. The app-open format reports its load and the failed show to the event table; the other
  // two report neither, so their expected lists are empty.
  struct Case {
    AD_TYPE format;
    const char* failure;
    std::vector<SeenEvent> events;
  };
  const Case cases[] = {
      {AD_TYPE::Aoa,
       "[Tovar3rdLib]==> Aoa show failed! This is fake sitiuation for testing purpose,"
       "dont worry, your code is OK <==",
       {{AD_TYPE::Aoa, AdUnitEvent::OnLoaded, {"u"}},
        {AD_TYPE::Aoa, AdUnitEvent::OnShowFailed, {"u", "fake show fail!"}}}},
      {AD_TYPE::Inter,
       "[Tovar3rdLib]==> Inter - u show failed! This is fake sitiuation for testing purpose,"
       "dont worry, your code is OK <==",
       {}},
      {AD_TYPE::Reward,
       "[Tovar3rdLib]==> Reward - u show failed! This is fake sitiuation for testing purpose,"
       "dont worry, your code is OK <==",
       {}},
  };
  for (const Case& c : cases) {
    // SetUp ran once for the whole test, so each case builds its own fresh start. The records are
    // cleared after the reset, which keeps anything noted during it out of this case's counts.
    kart::testing::ResetEngine();
    RegisterViews();
    log.Clear();
    events.clear();
    answers.clear();
    // The load succeeds and the show draws 0, the one value out of 0 to 9 that fails.
    SeedDraws({{kLoad, 1}, {kShow, 0}});
    Brix::Init_Base* init = Start(Asset({{c.format, {{AD_NETWORK::Base, "u"}}}}));
    auto* module = ModuleOf<Brix::PlaceholderModule>(init, c.format);
    ASSERT_NE(module, nullptr);
    RunLoad();
    module->Show(0, Recorder());
    engine::Runner::Step();
    EXPECT_EQ(log.Count(LogLevel::Error, c.failure), 1) << engine::ToString(c.format);
    // Interupt is the only answer: a failed show never says Open first.
    EXPECT_EQ(answers, (std::vector<SeenAnswer>{{0, AdUnitState::Interupt}}));
    // The failure does not use up the loaded unit, so it can be shown again without another load.
    EXPECT_TRUE(module->IsLoaded(0));
    EXPECT_FALSE(module->IsUnitShowed());
    EXPECT_FALSE(module->view()->activeSelf());
    EXPECT_EQ(events, c.events) << engine::ToString(c.format);
  }
}

TEST_F(PlaceholderAds, WithNoAdsTheAppOpenNeverLoadsAndAShowAnswersClosed) {
  // Set before Start, because loading begins there. The flag is static and would leak into later
  // tests if the fixture's TearDown did not put it back to false.
  Brix::AdBridge::IsNoAds = true;
  Brix::Init_Base* init = Start(Asset({{AD_TYPE::Aoa, {{AD_NETWORK::Base, "aoa-0"}}}}));
  auto* aoa = ModuleOf<Brix::AdUnitModuleAoa_Base>(init, AD_TYPE::Aoa);
  ASSERT_NE(aoa, nullptr);
  // Long enough for several one-second attempts, so a load that was merely delayed would be
  // noticed. No draws are seeded, since none should decide anything here.
  engine::Runner::RunFor(5.0f);
  EXPECT_FALSE(aoa->IsLoaded(0));
  EXPECT_FALSE(aoa->IsLoading(0));
  aoa->Show(0, Recorder());
  // Closed comes alone, with no Open before it, and the view stays hidden.
  EXPECT_EQ(answers, (std::vector<SeenAnswer>{{0, AdUnitState::Closed}}));
  EXPECT_FALSE(aoa->view()->activeSelf());
  EXPECT_TRUE(events.empty());
}

TEST_F(PlaceholderAds, TheRewardButtonGrantsOnEveryPressAndTheViewStaysUntilClosed) {
  // 9 is the highest show draw; like every value but 0 it lets the show go ahead.
  SeedDraws({{kLoad, 1}, {kShow, 9}});
  Brix::Init_Base* init = Start(Asset({{AD_TYPE::Reward, {{AD_NETWORK::Base, "r"}}}}));
  auto* reward = ModuleOf<Brix::AdUnitmoduleReward_Base>(init, AD_TYPE::Reward);
  ASSERT_NE(reward, nullptr);
  // Stops the test before the indexing below could run past the list.
  ASSERT_EQ(reward->buttons().size(), 2u);
  RunLoad();
  reward->Show(0, Recorder());
  // A press on the grant button answers Watched each time and leaves the view open, so two presses
  // grant twice. Only button 0 ends the show.
  reward->buttons()[1]->OnPointerClick();
  reward->buttons()[1]->OnPointerClick();
  EXPECT_TRUE(reward->view()->activeSelf());
  reward->buttons()[0]->OnPointerClick();
  EXPECT_EQ(answers, (std::vector<SeenAnswer>{{0, AdUnitState::Open},
                                              {0, AdUnitState::Watched},
                                              {0, AdUnitState::Watched},
                                              {0, AdUnitState::Closed}}));
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> Reward reward! <=="), 2);
  engine::Runner::Step();
  const SeenEvent rewarded{AD_TYPE::Reward, AdUnitEvent::OnRewarded, {}};
  // The comparison is exact, so it also states that this format sends no loaded, shown or closed
  // event. The rewarded event carries no data.
  EXPECT_EQ(events, (std::vector<SeenEvent>{rewarded, rewarded}));
}

TEST_F(PlaceholderAds, ClosingAnAppOpenShownForIdOneReportsItAndReloadsIdOne) {
  // Both units load in the same second and take one draw each; the third draw belongs to the show.
  SeedDraws({{kLoad, 1}, {kLoad, 1}, {kShow, 5}});
  Brix::Init_Base* init =
      Start(Asset({{AD_TYPE::Aoa, {{AD_NETWORK::Base, "a0"}, {AD_NETWORK::Base, "a1"}}}}));
  auto* aoa = ModuleOf<Brix::AdUnitModuleAoa_Base>(init, AD_TYPE::Aoa);
  ASSERT_NE(aoa, nullptr);
  RunLoad();
  aoa->Show(1, Recorder());
  EXPECT_EQ(aoa->openedID(), 1);
  EXPECT_EQ(ViewText(aoa), "Quarn SDK Aoa base \n ID: a1 \n Ad network: Base");
  ButtonOf(aoa, 0)->OnPointerClick();
  // Closing clears the loaded flag of the shown unit only. This differs from the interstitial,
  // whose unit stays loaded during its reload.
  EXPECT_EQ(aoa->isLoadeds(), (std::map<int, bool>{{0, true}, {1, false}}));
  EXPECT_TRUE(aoa->IsLoading(1));
  EXPECT_FALSE(aoa->IsLoading(0));
  engine::Runner::Step();
  // The loads have put events in front, so only the last two are compared. The size check comes
  // first because `size() - 2` is unsigned and would wrap round on a shorter list.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], (SeenEvent{AD_TYPE::Aoa, AdUnitEvent::OnShowed, {"a1"}}));
  EXPECT_EQ(events.back(), (SeenEvent{AD_TYPE::Aoa, AdUnitEvent::OnClosed, {"a1"}}));
  aoa->Hide(0);  // reports a close and hides nothing
  engine::Runner::Step();
  EXPECT_EQ(events.back(), (SeenEvent{AD_TYPE::Aoa, AdUnitEvent::OnClosed, {"a0"}}));
}

TEST_F(PlaceholderAds, ALoadWhileShowingEndsTheShowAndHidingAFullScreenAdIsNotSupported) {
  SeedDraws({{kLoad, 1}, {kShow, 1}});
  Brix::Init_Base* init = Start(Asset({{AD_TYPE::Inter, {{AD_NETWORK::Base, "i"}}}}));
  auto* inter = ModuleOf<Brix::AdUnitModuleInter_Base>(init, AD_TYPE::Inter);
  ASSERT_NE(inter, nullptr);
  RunLoad();
  // Shown without a callback, which is optional.
  inter->Show(0);
  ASSERT_TRUE(inter->IsUnitShowed());
  // Asking for a load takes the open ad off the screen, even though nobody pressed its close
  // button.
  init->Load(AD_TYPE::Inter, 0);
  EXPECT_FALSE(inter->IsUnitShowed());
  EXPECT_FALSE(inter->view()->activeSelf());
  EXPECT_THROW(inter->Hide(0), engine::NotImplementedException);
}

TEST_F(PlaceholderAds, CallerErrorsAndUnknownIdsAreLoggedAndGoNoFurther) {
  SeedDraws({{kLoad, 1}, {kShow, 4}});
  Brix::Init_Base* init = Start(Asset({{AD_TYPE::Inter, {{AD_NETWORK::Base, "i"}}}}));
  auto* inter = ModuleOf<Brix::AdUnitModuleInter_Base>(init, AD_TYPE::Inter);
  ASSERT_NE(inter, nullptr);
  RunLoad();
  // An exception from the caller's callback is caught and logged, so it does not come out of Show.
  // The Error count is taken before the click below, since the same callback may hear the close as
  // well.
  EXPECT_NO_THROW(inter->Show(0, [](int, AdUnitState) { throw std::runtime_error("boom"); }));
  EXPECT_EQ(log.Count(LogLevel::Error, "call back on Inter - i fail: Error: boom "), 1);
  // Closes the open unit, so that the later IsUnitShowed check speaks about the refused shows and
  // not about this one.
  ButtonOf(inter, 0)->OnPointerClick();

  // No unit at the ID: no draw, no view, the caller hears Interupt.
  answers.clear();
  // The asset has one unit, so 0 is the only valid ID; 3 lies past the end and -1 before the
  // start. The answer repeats the ID that was asked for.
  EXPECT_NO_THROW(inter->Show(3, Recorder()));
  EXPECT_NO_THROW(inter->Show(-1, Recorder()));
  EXPECT_EQ(answers, (std::vector<SeenAnswer>{{3, AdUnitState::Interupt},
                                              {-1, AdUnitState::Interupt}}));
  EXPECT_EQ(log.Count(LogLevel::Error, "[Tovar3rdLib]==> Inter has no unit of ID 3!"), 1);
  EXPECT_FALSE(inter->IsUnitShowed());
  EXPECT_FALSE(inter->IsLoaded(3));
}

TEST_F(PlaceholderAds, PlacementPutsTheBandAtTheTopOrBottomEdge) {
  // The expected anchors, as fractions of the parent from 0 to 1, with y growing upwards.
  struct Case {
    BannerPosition position;
    float minX, minY, maxX, maxY;
  };
  // The band's thickness, also used as the side margin of the centred positions. With 0.12 a top
  // band spans y 0.88 to 1, a bottom band 0 to 0.12, and a centred one x 0.12 to 0.88. Left and
  // right take half the width each. The three Center rows land on the top edge too.
  const float b = 0.12f;
  const Case cases[] = {
      {BannerPosition::TopLeft, 0, 1 - b, 0.5f, 1},
      {BannerPosition::CenterLeft, 0, 1 - b, 0.5f, 1},
      {BannerPosition::TopCenter, b, 1 - b, 1 - b, 1},
      {BannerPosition::Centered, b, 1 - b, 1 - b, 1},
      {BannerPosition::TopRight, 0.5f, 1 - b, 1, 1},
      {BannerPosition::CenterRight, 0.5f, 1 - b, 1, 1},
      {BannerPosition::BottomLeft, 0, 0, 0.5f, b},
      {BannerPosition::BottomCenter, b, 0, 1 - b, b},
      {BannerPosition::BottomRight, 0.5f, 0, 1, b},
      {static_cast<BannerPosition>(42), 0.25f, 0.25f, 0.75f, 0.75f},  // left as it was
  };
  auto* rect = engine::GameObject::Create("strip")->AddComponent<engine::RectTransform>();
  for (const Case& c : cases) {
    // Every case starts from the same anchors, so no result carries over from the case before, and
    // the unknown position can be seen to change nothing.
    rect->anchorMin = {0.25f, 0.25f};
    rect->anchorMax = {0.75f, 0.75f};
    Brix::PlaceholderModule::Place(*rect, c.position, b);
    const std::string name = engine::ToString(c.position);
    EXPECT_FLOAT_EQ(rect->anchorMin.x, c.minX) << name;
    EXPECT_FLOAT_EQ(rect->anchorMin.y, c.minY) << name;
    EXPECT_FLOAT_EQ(rect->anchorMax.x, c.maxX) << name;
    EXPECT_FLOAT_EQ(rect->anchorMax.y, c.maxY) << name;
  }
}

TEST_F(PlaceholderAds, TheBannerStripAndTheMrecRectangleArePlacedAtCreation) {
  auto data = Asset({{AD_TYPE::Banner, {{AD_NETWORK::Base, "b"}}},
                     {AD_TYPE::MRecs, {{AD_NETWORK::Base, "m"}}}});
  // Both positions are set before Start because the views are placed as they are created.
  data->BannerPosition = BannerPosition::BottomCenter;
  data->MrecsPosition = BannerPosition::TopLeft;  // not used for the placement
  Brix::Init_Base* init = Start(data);
  auto* banner = ModuleOf<Brix::AdUnitModuleBanner_Base>(init, AD_TYPE::Banner);
  auto* mrecs = ModuleOf<Brix::AdUnitModuleMrecs_Base>(init, AD_TYPE::MRecs);
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(mrecs, nullptr);
  EXPECT_FLOAT_EQ(Placed(banner)->anchorMin.x, 0.12f);
  EXPECT_FLOAT_EQ(Placed(banner)->anchorMax.x, 0.88f);
  EXPECT_FLOAT_EQ(Placed(banner)->anchorMax.y, 0.12f);
  // The same bottom-centre rule with a band of 0.3: x runs from 0.3 to 0.7 and y from 0 to 0.3.
  // Had TopLeft been used, x would start at 0 and y at 0.7.
  EXPECT_FLOAT_EQ(Placed(mrecs)->anchorMin.x, 0.3f);
  EXPECT_FLOAT_EQ(Placed(mrecs)->anchorMax.x, 0.7f);
  EXPECT_FLOAT_EQ(Placed(mrecs)->anchorMin.y, 0.0f);
  EXPECT_FLOAT_EQ(Placed(mrecs)->anchorMax.y, 0.3f);
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> Banner Init! <=="), 1);
  EXPECT_EQ(log.Count("[Tovar3rdLib]==> MRecs Init! <=="), 1);
}

TEST_F(PlaceholderAds, ADefaultShownBannerShowsByItselfOnceLoadedButNotInACheatBuild) {
  for (const bool cheat : {false, true}) {
    kart::testing::ResetEngine();
    RegisterViews();
    // The first load fails and the retry succeeds; the show draw of 2 is there for the banner that
    // shows itself.
    SeedDraws({{kLoad, 0}, {kLoad, 1}, {kShow, 2}});
    auto data = Asset({{AD_TYPE::Banner, {{AD_NETWORK::Base, "b"}}}});
    data->BannerDefaultShow = true;
    data->CHEAT_BUILD = cheat;
    Brix::Init_Base* init = Start(data);
    auto* banner = ModuleOf<Brix::AdUnitModuleBanner_Base>(init, AD_TYPE::Banner);
    ASSERT_NE(banner, nullptr);
    // The wish to be shown is kept per unit ID and is set before anything has loaded. It is true
    // in both builds, so the cheat flag acts later, when the show would happen.
    EXPECT_EQ(banner->isBannerCurrentlyShows(), (std::map<std::string, bool>{{"b", true}}));
    RunLoad();
    EXPECT_FALSE(banner->view()->activeSelf());  // the first draw failed
    RunLoad();
    EXPECT_TRUE(banner->IsLoaded(0));
    EXPECT_EQ(banner->view()->activeSelf(), !cheat) << cheat;
    if (!cheat) {
      EXPECT_EQ(ViewText(banner), "Quarn SDK Banner base \n ID: b \n Ad network: Base");
    }
    // Hiding keeps the unit loaded.
    init->Hide(AD_TYPE::Banner, 7);  // any ID hides the one view
    EXPECT_FALSE(banner->view()->activeSelf());
    EXPECT_TRUE(banner->IsLoaded(0));
  }
}

TEST_F(PlaceholderAds, EveryMrecShowPressesTheSizeToggleOnce) {
  // One load, then one draw for each of the two shows.
  SeedDraws({{kLoad, 1}, {kShow, 1}, {kShow, 1}});
  auto data = Asset({{AD_TYPE::MRecs, {{AD_NETWORK::Base, "m"}}}});
  data->BannerPosition = BannerPosition::BottomCenter;
  Brix::Init_Base* init = Start(data);
  auto* mrecs = ModuleOf<Brix::AdUnitModuleMrecs_Base>(init, AD_TYPE::MRecs);
  ASSERT_NE(mrecs, nullptr);
  RunLoad();
  // Reads the button's text anew at each call, since every show changes it.
  const auto label = [&] { return ButtonOf(mrecs, 0)->GetComponentInChildren<engine::Text>()->text; };

  mrecs->Show(0, Recorder());
  // The toggle is pressed before the show is reported, hence Click ahead of Open.
  EXPECT_EQ(answers, (std::vector<SeenAnswer>{{0, AdUnitState::Click}, {0, AdUnitState::Open}}));
  // The label names what the next press would do: Collapse at full size, Full when collapsed.
  EXPECT_EQ(label(), "Collapse");
  EXPECT_FLOAT_EQ(Placed(mrecs)->anchorMax.y, 0.3f);  // the first flip keeps the full size
  EXPECT_EQ(mrecs->isFullSizes().at("m"), true);

  mrecs->Show(0, Recorder());
  EXPECT_EQ(label(), "Full");
  // The second show flips the flag back, and the bottom-centre rule is applied with 0.12 in place
  // of 0.3.
  EXPECT_FLOAT_EQ(Placed(mrecs)->anchorMax.y, 0.12f);
  EXPECT_FLOAT_EQ(Placed(mrecs)->anchorMin.x, 0.12f);
  engine::Runner::Step();
  const SeenEvent click{AD_TYPE::MRecs, AdUnitEvent::OnClick, {"m"}};
  // Exactly two clicks: neither the load nor the shows send an event for this format.
  EXPECT_EQ(events, (std::vector<SeenEvent>{click, click}));

  // Loading again restarts the load and collapses the unit.
  log.Clear();
  // Unlike an interstitial's reload after closing, this drops the loaded flag at once, and it
  // hides the view too.
  mrecs->Load(0);
  EXPECT_EQ(log.Count(LogLevel::Error, "MRecsModule---0"), 1);
  EXPECT_FALSE(mrecs->IsLoaded(0));
  EXPECT_EQ(mrecs->isFullSizes().at("m"), false);
  EXPECT_FALSE(mrecs->view()->activeSelf());
  EXPECT_TRUE(mrecs->IsLoading(0));
}

TEST_F(PlaceholderAds, TheNativePlaceholderLoadsNothingAndAShowIsRefused) {
  Brix::Init_Base* init = Start(Asset({{AD_TYPE::Native, {{AD_NETWORK::Base, "n"}}}}));
  // The module is created although the fixture registers no view template for this format.
  ASSERT_NE(ModuleOf<Brix::AdUnitModuleNative_Base>(init, AD_TYPE::Native), nullptr);
  EXPECT_NO_THROW(init->Load(AD_TYPE::Native, 0));
  engine::Runner::RunFor(2.0f);
  EXPECT_FALSE(init->IsAdLoaded(AD_TYPE::Native, 0));
  // Takes no ID; the refusal comes back as unit 0 with the state None.
  init->ShowAsync(AD_TYPE::Native, Recorder());
  engine::Runner::Step();
  EXPECT_EQ(answers, (std::vector<SeenAnswer>{{0, AdUnitState::None}}));
  EXPECT_THROW(init->AdUnitModule()[AD_TYPE::Native]->Hide(0), engine::NotImplementedException);
}

}  // namespace
