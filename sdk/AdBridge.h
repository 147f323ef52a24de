#pragma once
// The app's one ad facade: the game and the SDK ask it for ads by format and unit ID and never
// see a network. It lives for the whole run on the SDK's singleton base.

#include "sdk/Singleton.h"

namespace Brix {

class AdBridge : public Singleton<AdBridge> {
 public:
  // No-ads switch read by the placeholder app-open module; nothing in the app sets it.
  static inline bool IsNoAds = false;
};

}  // namespace Brix
