#include "game/ui/UIElement_Cheat_HideBanner.h"

#include <exception>

#include "engine/core/Debug.h"
#include "game/ads/AdManager.h"

// A unit the ad configuration lacks is refused by the facade; that is logged and the other unit
// is still hidden.
void UIElement_Cheat_HideBanner::Run() {
  AdManager* ads = AdManager::Instant();
  for (const int unit : {0, 1}) {
    try {
      ads->HideBanner(unit);
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  }
}
