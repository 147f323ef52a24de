#include "app/Errands.h"

#include "engine/core/Lifetime.h"
#include "engine/ui/Button.h"
#include "game/GM.h"
#include "game/data/ShopItemStaticData.h"
#include "game/data/UserLocalData.h"
#include "game/ui/GM_UI.h"
#include "game/ui/PopupGetItem.h"
#include "game/ui/PopupSpecialOffer.h"
#include "game/ui/UIElement_BtnItem.h"
#include "game/ui/UI_Garage.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "sdk/AdBridge.h"

namespace app {
namespace {

GM_UI* Screens() {
  GM* gm = GM::IfAlive();
  return gm && gm->ui ? gm->ui.Get() : nullptr;
}

template <typename T>
T* Showing() {
  GM_UI* ui = Screens();
  T* screen = ui ? ui->GetUI<T>() : nullptr;
  return screen && screen->gameObject()->activeInHierarchy() ? screen : nullptr;
}

// A tap on a button the player can press now.
bool TapButton(TouchPad& pad, engine::Button* button) {
  if (!button || !button->interactable || !button->gameObject()->activeInHierarchy()) return false;
  auto* area = button->GetComponent<engine::RectTransform>();
  return area && pad.TapElement(*area);
}

bool RewardedAdReady() {
  Brix::AdBridge* bridge = Brix::AdBridge::Instant();
  return bridge && bridge->IsAdLoaded(Brix::AD_TYPE::Reward, 0);
}

bool LockedForAds(const ShopItemStaticData& car) {
  // A car for coins and ads counts as sold for ads (its price shows the ad form).
  return car.HasCostType(ECostType::Ads) &&
         !Data::UserLocalData::Instance()->GetShopItemUnlockedState(car.iShopItemId);
}

}  // namespace

bool Errands::Run(float seconds, bool worldRunning, float runningSince) {
  if (VisitGarage(seconds)) return true;
  if (AnswerPopups()) return true;
  UseBooster(seconds, worldRunning, runningSince);
  return false;
}

bool Errands::AnswerPopups() {
  if (PopupGetItem* popup = Showing<PopupGetItem>()) {
    TapButton(pad_, popup->_btnClaim.Get());
    return true;
  }
  if (PopupSpecialOffer* offer = Showing<PopupSpecialOffer>()) {
    if (!RewardedAdReady() || !TapButton(pad_, offer->_btnClaim.Get()))
      TapButton(pad_, offer->_btnNoThank.Get());
    return true;
  }
  return false;
}

void Errands::UseBooster(float seconds, bool worldRunning, float runningSince) {
  if (boosterUsed_ || !worldRunning || seconds - runningSince < kBoosterAfterSeconds) return;
  // The first button on screen that can spend from the stock (no ad for it).
  for (UIElement_BtnItem* item : engine::FindObjectsOfType<UIElement_BtnItem>()) {
    if (!item->gameObject()->activeInHierarchy() || item->eItemState() != EItemState::Ready ||
        !item->UseTimeAmountAvailable())
      continue;
    if (TapButton(pad_, item->_btn.Get())) boosterUsed_ = true;
    return;
  }
}

bool Errands::TakeGarage(UI_Popup_LevelComplete& popup) {
  if (garageTaken_ || !TapButton(pad_, popup._btnShop.Get())) return false;
  garageTaken_ = true;
  return true;
}

bool Errands::VisitGarage(float seconds) {
  UI_Garage* garage = Showing<UI_Garage>();
  if (!garage) return false;
  const ShopItemStaticData* previewed = garage->currentStaticData();
  if (garageLeft_ || !previewed || seconds - lastGarageTap_ < kGarageTapSeconds) return true;
  if (garageSince_ < 0) {
    garageSince_ = seconds;
    for (const UI_Garage::CardRef& card : garage->listCarCardSorted()) {
      const ShopItemStaticData* car = card ? card->shopItemStaticData() : nullptr;
      if (car && LockedForAds(*car)) {
        targetCar_ = car->iShopItemId;
        break;
      }
    }
  }
  engine::Button* tap = nullptr;
  if (targetCar_ < 0 || seconds - garageSince_ > kGarageLimitSeconds ||
      Data::UserLocalData::Instance()->GetShopItemUnlockedState(targetCar_)) {
    tap = garage->_btnBack.Get();
  } else if (previewed->iShopItemId != targetCar_) {
    tap = garage->_btnSwitchCarRight.Get();
  } else if (RewardedAdReady()) {
    tap = garage->_btnAdsToBuy.Get();
  }
  if (!tap || !TapButton(pad_, tap)) return true;
  lastGarageTap_ = seconds;
  if (tap == garage->_btnBack.Get()) garageLeft_ = true;
  return true;
}

}  // namespace app
