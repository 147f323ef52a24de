/*
 * Turns each per-format call into one AdBridge call with the matching AD_TYPE and the caller's ID.
 * The bridge is fetched anew for each call and no ad state is kept here, so readiness and
 * callbacks are the bridge's business. Start has to run before the two cappings apply.
 */
#include "game/ads/AdManager.h"

#include <utility>

#include "engine/core/Lifetime.h"
#include "game/ads/FirebaseKeys.h"

using Brix::AD_TYPE;

void AdManager::Start() {
  engine::DontDestroyOnLoad(gameObject());
  Brix::AdBridge* bridge = _adManager();
  // Malformed remote text does not throw out of this callback: DoubleValue falls back to the local
  // default or 0.
  bridge->SetCappingTime(
      [] { return static_cast<float>(FirebaseKeys::open_ad_capping_time().DoubleValue()); },
      AD_TYPE::Aoa, true, 0);
  bridge->SetCappingTime(
      [] { return static_cast<float>(FirebaseKeys::inter_ad_capping_time().DoubleValue()); },
      AD_TYPE::Inter, false, 0);
}

void AdManager::ShowRewardVideo(UnitCallback callback, bool showNoAds, int ID,
                                Placement placement) {
  // The callback and the placement arrive by value and are moved on, so neither may be used after
  // this line.
  _adManager()->ShowAd(AD_TYPE::Reward, ID, std::move(callback), showNoAds, std::move(placement));
}

void AdManager::ShowInterstitial(UnitCallback callback, bool /*showNoAds*/, int ID,
                                 Placement placement) {
  _adManager()->ShowAd(AD_TYPE::Inter, ID, std::move(callback), false, std::move(placement));
}

void AdManager::ShowAoa(UnitCallback callback, int ID) {
  // Passes no placement, so ShowAd's own default applies. The banner, MRECs and native calls below
  // leave the callback and the toast flag to defaults too.
  _adManager()->ShowAd(AD_TYPE::Aoa, ID, std::move(callback), false);
}

void AdManager::ShowBanner(int ID) { _adManager()->ShowAd(AD_TYPE::Banner, ID); }
void AdManager::ShowMRECs(int ID) { _adManager()->ShowAd(AD_TYPE::MRecs, ID); }
void AdManager::ShowNative(int ID) { _adManager()->ShowAd(AD_TYPE::Native, ID); }
void AdManager::HideBanner(int ID) { _adManager()->HideAd(AD_TYPE::Banner, ID); }
void AdManager::HideMRECs(int ID) { _adManager()->HideAd(AD_TYPE::MRecs, ID); }
// Despite its name this is a plain call that returns when HideAd does.
void AdManager::HideNativeAsync(int ID) { _adManager()->HideAd(AD_TYPE::Native, ID); }
bool AdManager::IntersIsLoaded(int ID) { return _adManager()->IsAdLoaded(AD_TYPE::Inter, ID); }
bool AdManager::RewardIsLoaded(int ID) { return _adManager()->IsAdLoaded(AD_TYPE::Reward, ID); }
bool AdManager::AoaIsLoaded(int ID) { return _adManager()->IsAdLoaded(AD_TYPE::Aoa, ID); }
bool AdManager::NativeAdLoaded(int ID) { return _adManager()->IsAdLoaded(AD_TYPE::Native, ID); }
