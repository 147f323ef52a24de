#include "game/ui/UIElement_Cheat_HideBanner.h"

#include "game/ads/AdManager.h"

void UIElement_Cheat_HideBanner::Run() {
  AdManager* ads = AdManager::Instant();
  ads->HideBanner(0);
  ads->HideBanner(1);
}
