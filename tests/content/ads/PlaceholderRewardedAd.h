#pragma once
// The placeholder network's rewarded ad as the whole-scene tests drive it: the loaded unit, its
// view on screen, and the viewer's buttons that end it with or without the reward.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runner.h"
#include "sdk/AdBridge.h"
#include "sdk/AdUnitmoduleReward_Base.h"
#include "sdk/Init_.h"

namespace kart::testing {

// The rewarded ad of unit 0, once it has loaded (frames of `frame` seconds, 10 s at most).
inline Brix::AdUnitmoduleReward_Base* PlaceholderRewardedAd(float frame = 0.25f) {
  Brix::AdBridge* bridge = Brix::AdBridge::Instant();
  EXPECT_TRUE(engine::Runner::RunUntil(
      [bridge] { return bridge->IsAdLoaded(Brix::AD_TYPE::Reward, 0); }, 10.0f, frame));
  engine::Ref<Brix::AdUnitModule> module;
  Brix::Init_* network = bridge->GetModule(Brix::AD_TYPE::Reward, 0);
  if (!network || !network->AdUnitModule().TryGetValue(Brix::AD_TYPE::Reward, module)) {
    return nullptr;
  }
  return dynamic_cast<Brix::AdUnitmoduleReward_Base*>(module.Get());
}

inline bool AdOnScreen(Brix::AdUnitmoduleReward_Base* ad) {
  return ad->view() && ad->view()->activeInHierarchy();
}

// The viewer's buttons on the ad: the reward (when watched), then the close.
inline void EndAd(Brix::AdUnitmoduleReward_Base* ad, bool watched) {
  if (watched) ad->buttons()[1]->OnPointerClick();
  ad->buttons()[0]->OnPointerClick();
}

}  // namespace kart::testing
