#include "app/Errands.h"

#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/GM.h"
#include "game/data/ShopItemStaticData.h"
#include "game/data/UserLocalData.h"
#include "game/ui/GM_UI.h"
#include "game/ui/PopupGetItem.h"
#include "game/ui/PopupRateUs.h"
#include "game/ui/PopupSpecialOffer.h"
#include "game/ui/UIElement_BtnItem.h"
#include "game/ui/UI_Garage.h"
#include "game/ui/UI_Popup_LevelComplete.h"
#include "game/ui/UI_Popup_UpdateItemProgress.h"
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

// Whether a touch on the middle of the element reaches the element (or a child of it).
bool OnTop(engine::RectTransform& area) {
  const engine::GameObject* hit = engine::EventSystem::RaycastTop(area.rect().center());
  for (const engine::Transform* at = hit ? hit->transform() : nullptr; at; at = at->parent()) {
    if (at == area.transform()) return true;
  }
  return false;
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

bool Errands::Tap(engine::Button* button) {
  if (!button || !button->interactable || !button->gameObject()->activeInHierarchy() ||
      now_ - lastTap_ < kTapSeconds)
    return false;
  auto* area = button->GetComponent<engine::RectTransform>();
  // Only what is on top can be tapped (two popups may open at once).
  if (!area || !OnTop(*area) || !pad_.TapElement(*area)) return false;
  lastTap_ = now_;
  return true;
}

bool Errands::Run(float seconds, bool worldRunning, float runningSince) {
  now_ = seconds;
  if (VisitGarage(seconds)) return true;
  if (AnswerPopups()) return true;
  UseBooster(seconds, worldRunning, runningSince);
  return false;
}

bool Errands::AnswerPopups() {
  // Each popup on screen is answered once while it shows (a second press would restart its
  // closing, or ask for another ad while it closes); only a tap on the top one lands.
  bool showing = false;
  const auto answer = [this, &showing](Answered kind, bool shown, auto&& tap) {
    bool& answered = answered_[static_cast<size_t>(kind)];
    if (!shown) {
      answered = false;
      return;
    }
    showing = true;
    if (!answered) answered = tap();
  };
  PopupGetItem* getItem = Showing<PopupGetItem>();
  answer(Answered::GetItem, getItem, [&] { return Tap(getItem->_btnClaim.Get()); });
  PopupRateUs* rating = Showing<PopupRateUs>();
  answer(Answered::RateUs, rating, [&] { return Tap(rating->notNowBtn.Get()); });
  PopupSpecialOffer* offer = Showing<PopupSpecialOffer>();
  answer(Answered::SpecialOffer, offer, [&] {
    return (RewardedAdReady() && Tap(offer->_btnClaim.Get())) || Tap(offer->_btnNoThank.Get());
  });
  // The free-car popup counts down and hands over by itself; a full car is claimed.
  UI_Popup_UpdateItemProgress* freeCar = Showing<UI_Popup_UpdateItemProgress>();
  const bool claimable =
      freeCar && freeCar->state() == UI_Popup_UpdateItemProgress::State::Claimable;
  answer(Answered::FreeCar, claimable, [&] { return Tap(freeCar->_btnClaim.Get()); });
  return showing || freeCar;
}

void Errands::UseBooster(float seconds, bool worldRunning, float runningSince) {
  if (boosterUsed_ || !worldRunning || seconds - runningSince < kBoosterAfterSeconds) return;
  // The first button on screen that can spend from the stock (no ad for it).
  for (UIElement_BtnItem* item : engine::FindObjectsOfType<UIElement_BtnItem>()) {
    if (!item->gameObject()->activeInHierarchy() || item->eItemState() != EItemState::Ready ||
        !item->UseTimeAmountAvailable())
      continue;
    if (Tap(item->_btn.Get())) boosterUsed_ = true;
    return;
  }
}

bool Errands::TakeGarage(UI_Popup_LevelComplete& popup) {
  if (garageTaken_ || !Tap(popup._btnShop.Get())) return false;
  garageTaken_ = true;
  return true;
}

bool Errands::VisitGarage(float seconds) {
  UI_Garage* garage = Showing<UI_Garage>();
  if (!garage) return false;
  const ShopItemStaticData* previewed = garage->currentStaticData();
  if (garageLeft_ || !previewed) return true;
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
  if (!tap || !Tap(tap)) return true;
  if (tap == garage->_btnBack.Get()) garageLeft_ = true;
  return true;
}

}  // namespace app
