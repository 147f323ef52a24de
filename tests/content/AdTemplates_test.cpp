// The sample placeholder ad views with the sample SDK asset: every format's module is made, each
// view is its own overlay canvas, and the buttons are reached by a tap through the event system.

#include "content/ads/AdTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "sdk/AdUnitModuleMrecs_Base.h"
#include "sdk/AdUnitmoduleReward_Base.h"
#include "sdk/Brix_Data.h"
#include "sdk/PlaceholderModule.h"
#include "tests/sdk/PlaceholderFixture.h"

namespace {

using Brix::AD_TYPE;
using Brix::AdUnitState;
using kart::testing::SeenAnswer;

// Each test starts the network on the asset that Brix_Data::Load returns, finds a format's module
// with ModuleOf and works on that module's view. The first test only inspects the views. The other
// two press buttons, so they set the screen size and create an event system before the first tap.
// What a shown ad reports goes through Recorder() into answers, which is compared in order.
class SampleAdViews : public kart::testing::PlaceholderTest {
 protected:
  SampleAdViews() : PlaceholderTest(false) {}
};

TEST_F(SampleAdViews, TheSampleAssetGetsAPlaceholderForEveryFormatOnItsOwnOverlayCanvas) {
  Brix::Init_Base* init = Start(Brix::Brix_Data::Load());
  EXPECT_TRUE(init->isInitDone());
  EXPECT_EQ(log.CountContaining("not created"), 0);
  // One more than the five formats looped over below: the sixth entry is counted here, but its
  // view is not looked at.
  ASSERT_EQ(init->AdUnitModule().Count(), 6u);
  for (AD_TYPE format :
       {AD_TYPE::Aoa, AD_TYPE::Banner, AD_TYPE::Inter, AD_TYPE::Reward, AD_TYPE::MRecs}) {
    auto* module = ModuleOf<Brix::PlaceholderModule>(init, format);
    ASSERT_NE(module, nullptr) << engine::ToString(format);
    engine::GameObject* view = module->view();
    const auto* canvas = view->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr) << engine::ToString(format);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, content::kAdCanvasOrder);
    EXPECT_NE(view->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_NE(view->GetComponentInChildren<engine::Text>(true), nullptr);
  }
}

TEST_F(SampleAdViews, TheRewardedViewsButtonsAnswerATap) {
  engine::Screen::SetResolution(1080, 1920);
  engine::GameObject::Create("events")->AddComponent<engine::EventSystem>();
  // Five draws let the first loads succeed and the last one lets the single show succeed, so they
  // are seeded before Start.
  SeedDraws({{2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {10, 1}});
  Brix::Init_Base* init = Start(Brix::Brix_Data::Load());
  auto* reward = ModuleOf<Brix::AdUnitmoduleReward_Base>(init, AD_TYPE::Reward);
  ASSERT_NE(reward, nullptr);
  engine::Runner::RunFor(1.1f);
  ASSERT_TRUE(reward->IsLoaded(0));
  reward->Show(0, Recorder());
  ASSERT_TRUE(reward->view()->activeInHierarchy());
  // Button 1 grants the reward and button 0 closes. The reward has to come first, because closing
  // hides the view and its buttons with it.
  Tap(*reward->buttons()[1]);
  Tap(*reward->buttons()[0]);
  // Show is called on the module itself, so the answers begin at Open, without the PreOpen that
  // the facade's ShowAd gives its caller.
  EXPECT_EQ(answers,
            (std::vector<SeenAnswer>{
                {0, AdUnitState::Open}, {0, AdUnitState::Watched}, {0, AdUnitState::Closed}}));
  EXPECT_FALSE(reward->view()->activeInHierarchy());
}

TEST_F(SampleAdViews, TheMrecSizeButtonAnswersATap) {
  engine::Screen::SetResolution(1080, 1920);
  engine::GameObject::Create("events")->AddComponent<engine::EventSystem>();
  Brix::Init_Base* init = Start(Brix::Brix_Data::Load());
  auto* mrecs = ModuleOf<Brix::AdUnitModuleMrecs_Base>(init, AD_TYPE::MRecs);
  ASSERT_NE(mrecs, nullptr);
  // The view is switched on by hand, with no load or show, so that its button can be found and
  // hit.
  mrecs->view()->SetActive(true);
  Tap(*mrecs->view()->GetComponentInChildren<engine::Button>());
  EXPECT_EQ(mrecs->isFullSizes().at("base-mrecs-0"), true);
}

}  // namespace
