// The ad flow of the whole app on the placeholder network: the facade starts on the sample
// asset, the ads load after their fake second, and shows are accepted or refused through the
// facade's gate, with the views' buttons pressed through the event system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Runner.h"
#include "engine/ui/Text.h"
#include "sdk/NoAdPopUp.h"
#include "tests/content/ads/AdSceneTest.h"

namespace {

using Brix::AD_TYPE;
using kart::testing::Heard;

class AdScene : public kart::testing::AdSceneTest {};

TEST_F(AdScene, ShowsAreAcceptedOrRefusedAndTheViewsButtonsCloseAndReward) {
  // Every first load succeeds, and so do the two shows.
  SeedDraws({{2, 1}, {2, 1}, {2, 1}, {2, 1}, {2, 1}, {10, 1}, {10, 1}});
  Brix::AdBridge* bridge = StartFacade({AD_TYPE::Inter, AD_TYPE::Reward});
  ASSERT_EQ(bridge->InitModules.Count(), 1u);
  Brix::PlaceholderModule* inter = Placeholder(bridge, AD_TYPE::Inter);
  Brix::PlaceholderModule* reward = Placeholder(bridge, AD_TYPE::Reward);
  ASSERT_NE(inter, nullptr);
  ASSERT_NE(reward, nullptr);

  // Within the first second nothing has loaded: refused, with the toast.
  bridge->ShowAd(AD_TYPE::Inter, 0, Caller("early"), true, "level_end");
  EXPECT_TRUE(TakeHeard().empty());
  engine::Runner::Step();
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{
                             {"early 0 None", {}},
                             {"Inter OnShowFailed from Base", {"0", "AD_not_ready", "level_end"}},
                         }));
  const auto* toast = engine::FindObjectOfType<Brix::NoAdPopUp>();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->gameObject()->activeInHierarchy());

  engine::Runner::RunFor(1.1f);
  ASSERT_TRUE(bridge->IsAdLoaded(AD_TYPE::Inter, 0));
  ASSERT_TRUE(bridge->IsAdLoaded(AD_TYPE::Reward, 0));

  // Accepted: PreOpen inside the call, then the view opens with its description.
  bridge->ShowAd(AD_TYPE::Inter, 0, Caller("inter"));
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{"inter 0 PreOpen", {}}, {"inter 0 Open", {}}}));
  ASSERT_TRUE(inter->view()->activeInHierarchy());
  EXPECT_EQ(inter->view()->GetComponentInChildren<engine::Text>()->displayedText(),
            "Quarn SDK Inter base \n ID: base-inter-0 \n Ad network: Base");

  // Busy: a loaded, uncapped rewarded ad waits for the interstitial.
  bridge->ShowAd(AD_TYPE::Reward, 0, Caller("busy"));
  engine::Runner::Step();
  EXPECT_EQ(TakeHeard(),
            (std::vector<Heard>{
                {"Inter OnPreOpen from Base", {}},
                {"busy 0 None", {}},
                {"Reward OnShowFailed from Base", {"0", "Another_AD_showing", "(none)"}},
            }));

  // The close button, pressed through the event system, closes and reloads.
  Tap(*inter->view()->GetComponentInChildren<engine::Button>());
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{"inter 0 Closed", {}}}));
  EXPECT_FALSE(inter->view()->activeInHierarchy());
  EXPECT_FALSE(bridge->IsAnyUnitShowing());
  EXPECT_TRUE(inter->IsLoading(0));

  // The rewarded view's reward button grants the reward; its close button ends the show.
  bridge->ShowAd(AD_TYPE::Reward, 0, Caller("reward"));
  const std::vector<engine::Button*> buttons =
      reward->view()->GetComponentsInChildren<engine::Button>();
  ASSERT_EQ(buttons.size(), 2u);
  Tap(*buttons[1]);
  Tap(*buttons[0]);
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{
                             {"reward 0 PreOpen", {}},
                             {"reward 0 Open", {}},
                             {"Reward OnPreOpen from Base", {}},
                             {"reward 0 Watched", {}},
                             {"Reward OnRewarded from Base", {}},
                             {"reward 0 Closed", {}},
                         }));

  // Capped: an interstitial clock of 30 s started now refuses the next show.
  bridge->SetCappingTime([] { return 30.0f; }, AD_TYPE::Inter);
  bridge->ShowAd(AD_TYPE::Inter, 0, Caller("capped"), true, "level_end");
  EXPECT_TRUE(TakeHeard().empty());
  engine::Runner::Step();
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{
                             {"capped 0 None", {}},
                             {"Inter OnShowFailed from Base", {"0", "Capping_time", "level_end"}},
                         }));
}

}  // namespace
