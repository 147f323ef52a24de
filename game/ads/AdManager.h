#pragma once
// The game's side of the ad facade: registers the capping of app-open and interstitial ads from
// remote values and offers show, hide and is-loaded calls per format, all passed to AdBridge.
// It attaches nothing to the SDK's ad events.

#include "sdk/AdBridge.h"
#include "sdk/Singleton.h"

class AdManager : public Brix::Singleton<AdManager> {
 public:
  using UnitCallback = Brix::AdBridge::UnitCallback;
  using Placement = Brix::AdBridge::Placement;

  // Keeps its object across scene loads and registers the two cappings, each reading its remote
  // value whenever the facade asks.
  void Start() override;

  // showNoAds shows the no-ad toast when the ad is not ready.
  void ShowRewardVideo(UnitCallback callback, bool showNoAds, int ID = 0, Placement placement = {});
  // showNoAds is not passed on: an interstitial never shows the toast.
  void ShowInterstitial(UnitCallback callback, bool showNoAds, int ID = 0,
                        Placement placement = {});
  void ShowAoa(UnitCallback callback, int ID = 0);
  void ShowBanner(int ID = 0);
  void ShowMRECs(int ID = 0);
  void ShowNative(int ID = 0);
  void HideBanner(int ID = 0);
  void HideMRECs(int ID = 0);
  void HideNativeAsync(int ID = 0);
  bool IntersIsLoaded(int ID = 0);
  bool RewardIsLoaded(int ID = 0);
  bool AoaIsLoaded(int ID = 0);
  bool NativeAdLoaded(int ID = 0);

 private:
  static Brix::AdBridge* _adManager() { return Brix::AdBridge::Instant(); }
};
