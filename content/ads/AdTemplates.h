#pragma once
// The placeholder ad network's views, one object template per format: each a layer over the
// whole screen on its own overlay canvas, above the game's screens.

namespace content {

inline constexpr const char* kAoaTemplate = "AD/Aoa";
inline constexpr const char* kInterstitialTemplate = "AD/Interstitial";
inline constexpr const char* kRewardedTemplate = "AD/Rewarded";
inline constexpr const char* kBannerTemplate = "AD/Banner";
inline constexpr const char* kMrecsTemplate = "AD/Mrecs";

// Canvas order of the ad layers: above every screen and popup of the game.
inline constexpr int kAdCanvasOrder = 900;

}  // namespace content
