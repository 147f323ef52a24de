#pragma once
// One car's card in the garage row: its avatar, a background by quality and the lock marks
// (padlock for cars sold for coins or earned by progress, ad-lock for cars unlocked by ads).
// Clicking it previews its car in the owning garage; its marks follow every unlock.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/ShopItemStaticData.h"
#include "game/ui/ShopCarBGSprite.h"

namespace Data {
class ShopItemDataDynamic;
}
class UI_Garage;

class UIElement_CarCard : public engine::Behaviour {
 public:
  // ---- authored

  std::vector<ShopCarBGSprite> _arrShopCarBGSprite;
  engine::Ref<engine::Button> _btn;
  engine::Ref<engine::Image> _imgBG;
  engine::Ref<engine::Image> _imgItemIcon;
  engine::Ref<engine::GameObject> _objLocker;
  engine::Ref<engine::GameObject> _objLockerAds;

  // ---- state

  engine::Button* btn() const { return _btn.Get(); }
  // The card's car (a catalogue record), null before Setup.
  const ShopItemStaticData* shopItemStaticData() const { return _shopItemStaticData; }
  UI_Garage* garage() const;

  // Fills the card for the car and its owning garage: avatar, background, lock marks, click.
  void Setup(const ShopItemStaticData& data, UI_Garage* garage);
  // The lock marks from the saved state of the card's car.
  void UpdateStatus();

  void Start() override;
  void OnDestroy() override;

 private:
  void OnShopItemUnlocked(Data::ShopItemDataDynamic* shopItem);
  void OnClick();

  engine::Ref<engine::Behaviour> _garage;
  const ShopItemStaticData* _shopItemStaticData = nullptr;
  bool _clickWired = false;
  bool _listening = false;
};
