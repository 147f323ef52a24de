// The game's ad facade in the sample game scene: the app-open and interstitial cappings it
// registers with the SDK facade, each reading its remote time whenever the facade asks.

#include "game/ads/AdManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runner.h"
#include "sdk/AdBridge.h"
#include "tests/game/flow/FlowSceneTest.h"

namespace {

using Brix::AD_TYPE;
using engine::Runner;

class AdManagerCapping : public kart::testing::FlowSceneTest {
 protected:
  // Seconds (format) still has to wait before it may show; 0 when it may.
  static float Remaining(AD_TYPE format) {
    float remaining = 0;
    const bool may = Brix::AdBridge::Instant()->checkCappingTime(remaining, format);
    EXPECT_EQ(may, remaining <= 0);
    return may ? 0.0f : remaining;
  }
};

TEST_F(AdManagerCapping, AppOpenMayShowAtOnceTheInterstitialWaitsItsRemoteTimeFromTheStart) {
  Remote("open_ad_capping_time", "20");
  Remote("inter_ad_capping_time", "30");
  Load();
  Runner::Step(kFrame);  // the facade starts and registers both cappings
  EXPECT_EQ(Remaining(AD_TYPE::Aoa), 0.0f);
  EXPECT_NEAR(Remaining(AD_TYPE::Inter), 30.0f, kFrame);

  Runner::RunFor(10.0f, kFrame);
  EXPECT_EQ(Remaining(AD_TYPE::Aoa), 0.0f);
  EXPECT_NEAR(Remaining(AD_TYPE::Inter), 20.0f, kFrame);
  Runner::RunFor(20.0f, kFrame);
  EXPECT_EQ(Remaining(AD_TYPE::Inter), 0.0f);

  // A full-screen ad that closes restarts both clocks: from then on app-open waits too.
  Brix::AdBridge::Instant()->ResetCappingTime(std::vector<AD_TYPE>{AD_TYPE::Aoa, AD_TYPE::Inter});
  EXPECT_NEAR(Remaining(AD_TYPE::Aoa), 20.0f, kFrame);
  EXPECT_NEAR(Remaining(AD_TYPE::Inter), 30.0f, kFrame);
  Runner::RunFor(20.0f, kFrame);
  EXPECT_EQ(Remaining(AD_TYPE::Aoa), 0.0f);
  EXPECT_NEAR(Remaining(AD_TYPE::Inter), 10.0f, kFrame);

  // New remote times apply at the next ask, on the clocks already running.
  Remote("open_ad_capping_time", "45");
  Remote("inter_ad_capping_time", "5");
  EXPECT_NEAR(Remaining(AD_TYPE::Aoa), 25.0f, kFrame);
  EXPECT_EQ(Remaining(AD_TYPE::Inter), 0.0f);
}

}  // namespace
