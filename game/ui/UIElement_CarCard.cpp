/*
 * Shows one catalogue car in the garage row and passes clicks to the owning garage. Setup binds
 * the car and garage and draws the card; after Start, each unlock event on the hub redraws the
 * lock marks from the saved data.
 */
#include "game/ui/UIElement_CarCard.h"

#include <memory>

#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/data/UserLocalData.h"
#include "game/ui/UI_Garage.h"

namespace {
using UnlockedHandler = engine::Event<Data::ShopItemDataDynamic*>::Handler;

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
}  // namespace

// The downcast holds because only Setup stores _garage, and it takes a UI_Garage.
UI_Garage* UIElement_CarCard::garage() const { return static_cast<UI_Garage*>(_garage.Get()); }

void UIElement_CarCard::Setup(const ShopItemStaticData& data, UI_Garage* garage) {
  // Only the address is kept, so the record must outlive the card.
  _shopItemStaticData = &data;
  _garage = garage;
  if (engine::Image* icon = _imgItemIcon.Get()) {
    icon->sprite = std::make_shared<engine::Texture>(data.spriteAvatar);
  }
  if (engine::Image* background = _imgBG.Get()) {
    // Cleared first, so a quality with no entry shows no sprite instead of the previous car's. The
    // first matching entry wins.
    background->sprite = nullptr;
    for (const ShopCarBGSprite& entry : _arrShopCarBGSprite) {
      if (entry.quality == data.shopItemQuality) {
        background->sprite = entry.sprite;
        break;
      }
    }
  }
  UpdateStatus();
  // Setup may run again for another car; the flag keeps one click from being handled twice.
  if (engine::Button* button = _btn.Get(); button && !_clickWired) {
    _clickWired = true;
    button->onClick += engine::Event<>::Handler::Of<&UIElement_CarCard::OnClick>(this);
  }
}

void UIElement_CarCard::UpdateStatus() {
  if (!_shopItemStaticData) return;
  const ShopItemStaticData& car = *_shopItemStaticData;
  if (Data::UserLocalData::Instance()->GetShopItemUnlockedState(car.iShopItemId)) {
    SetShown(_objLocker.Get(), false);
    SetShown(_objLockerAds.Get(), false);
  } else if (car.HasCostType(ECostType::Ads)) {
    // Ads is tested before the other costs, so a car with both Ads and Money shows only the
    // ad-lock. A locked car with none of the three costs leaves both marks as they were.
    SetShown(_objLocker.Get(), false);
    SetShown(_objLockerAds.Get(), true);
  } else if (car.HasCostType(ECostType::Money) || car.HasCostType(ECostType::Progress)) {
    SetShown(_objLocker.Get(), true);
    SetShown(_objLockerAds.Get(), false);
  }
}

void UIElement_CarCard::Start() {
  GM* gm = GM::IfAlive();
  GM_Action* actions = gm ? gm->actions.Get() : nullptr;
  if (!actions || _listening) return;
  _listening = true;
  actions->OnShopItemUnlocked += UnlockedHandler::Of<&UIElement_CarCard::OnShopItemUnlocked>(this);
}

void UIElement_CarCard::OnDestroy() {
  if (engine::Button* button = _btn.Get(); button && _clickWired) {
    button->onClick -= engine::Event<>::Handler::Of<&UIElement_CarCard::OnClick>(this);
  }
  if (!_listening) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnShopItemUnlocked -=
        UnlockedHandler::Of<&UIElement_CarCard::OnShopItemUnlocked>(this);
  }
}

void UIElement_CarCard::OnShopItemUnlocked(Data::ShopItemDataDynamic* /*shopItem*/) {
  // The unlocked item is not compared with this card's car; reading the saved state again gives
  // the right marks either way.
  UpdateStatus();
}

void UIElement_CarCard::OnClick() {
  if (UI_Garage* owner = garage()) owner->OnCarCardClick(this);
}
