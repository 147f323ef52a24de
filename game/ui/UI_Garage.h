#pragma once
// The garage screen, on the garage canvas: one card per car of the catalogue in a row sorted by
// quality, the previewed car's model on a stand with its price and four stat bars, and buttons
// to buy it with coins, to watch a rewarded ad towards it, to watch one for coins, and to leave.
// Leaving makes the last unlocked car previewed the current car (and loads the next world when
// the garage was entered from a completed level).
//
// The cards are built by a frame-stepped routine the first time the screen starts; until it has
// run, every operation that reads the cards does nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/data/ShopItemStaticData.h"
#include "game/ui/UIElement_CarCard.h"
#include "game/ui/UIElement_StatBar.h"
#include "sdk/AdEnums.h"

class UI_Garage : public engine::Behaviour {
 public:
  static constexpr const char* kBuyEvent = "user_buy_new_skin";
  static constexpr const char* kBuyCarParameter = "car_id";
  static constexpr const char* kAdsToBuyPlacement = "car_skin_on_garage";
  static constexpr const char* kAdsToMoneyPlacement = "cash_on_garage";
  static constexpr int kAdsMoneyReward = 200;
  // The card width the row assumes, without the layout's spacing, and the cards the row shows
  // before it needs to scroll.
  static constexpr float kCardStep = 450.0f;
  static constexpr int kCardsInView = 4;
  static constexpr float kScrollSeconds = 0.1f;

  using CardRef = engine::Ref<UIElement_CarCard>;

  // ---- authored

  engine::Ref<engine::Button> _btnBack;
  engine::Ref<UIElement_CarCard> _carCardPrefab;
  engine::Ref<engine::Transform> _tfCarCardParent;
  engine::Ref<engine::HorizontalLayoutGroup> _horCarCardParent;
  engine::Ref<engine::Transform> _tfCarParent;
  engine::Ref<engine::Button> _btnSwitchCarLeft;
  engine::Ref<engine::Button> _btnSwitchCarRight;
  engine::Ref<engine::GameObject> _objCost;
  engine::Ref<engine::Text> _tmpCost;
  engine::Ref<engine::Text> _tmpLocked;
  engine::Ref<engine::GameObject> _objMoneyIcon;
  engine::Ref<engine::GameObject> _objAdsIcon;
  engine::Color32 _colorTextMoney{255, 214, 10, 255};
  engine::Color32 _colorTextAds{90, 200, 250, 255};
  engine::Ref<UIElement_StatBar> _statBarAcceleration;
  engine::Ref<UIElement_StatBar> _statBarMaxSpeed;
  engine::Ref<UIElement_StatBar> _statBarHandleAbility;
  engine::Ref<UIElement_StatBar> _statBarNOS;
  engine::Ref<engine::Button> _btnBuy;
  engine::Ref<engine::Button> _btnAdsToBuy;
  engine::Ref<engine::Button> _btnAdsToMoney;

  // ---- state

  int32_t iPreviewingCarIndex() const { return _iPreviewingCarIndex; }
  // Stores the index; an unlocked car's index also becomes the one taken on leaving.
  void set_iPreviewingCarIndex(int32_t value);
  int32_t iSelectCarIndex() const { return _iSelectCarIndex; }
  engine::GameObject* objCarCurrent() const { return _objCarCurrent.Get(); }
  const std::vector<CardRef>& listCarCard() const { return _listCarCard; }
  const std::vector<CardRef>& listCarCardSorted() const { return _listCarCardSorted; }
  // The previewed card's car; null while there are no cards.
  const ShopItemStaticData* currentStaticData() const;
  int _iPreviewShopItemID() const;
  int _iSelectShopItemID() const;

  // ---- arithmetic

  // The row's local x that keeps the card at `index` in view.
  static float ScrollX(int index, float spacing);
  // The cards in ascending (stable) or descending quality order.
  static std::vector<CardRef> SortedByQuality(const std::vector<CardRef>& cards, bool ascending);

  // ---- operations

  void OnCarCardClick(UIElement_CarCard* carCard);
  void SwitchCarCard(UIElement_CarCard* carCard);
  void ScrollTo(int index);
  int GetPreviewCarIndex() const;
  void UnlockItem();
  void SoftItemByQualityLowToHigh();
  void SoftItemByQualityHighToLow();

  // ---- handlers

  void OnClickSwitchCarLeft();
  void OnClickSwitchCarRight();
  void OnClickBuy();
  void OnClickAdsToBuy();
  void OnClickAdsToMoney();
  void OnClickBack();
  void OnMoneyChangeTo(int from, int to);

  // ---- lifecycle

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine IEBuildCards();
  void SortInto(bool ascending);
  // Previews the card at `index` as a switch or an activation does: selects, scrolls, clicks.
  void PreviewAt(int index);
  UIElement_CarCard* CardAt(int index) const;
  void ShowAdsProgress(const ShopItemStaticData& car);
  void SetGarageCamera(bool on);
  using AdStateHandler = void (UI_Garage::*)(Brix::AdUnitState);
  // A rewarded ad of unit 0 with the no-ad notice on; its state goes to the handler while this
  // screen exists.
  void ShowRewardedAd(AdStateHandler handler, const char* placement);
  void OnAdsToBuy(Brix::AdUnitState adState);
  void OnAdsToMoney(Brix::AdUnitState adState);
  void WireButtons(bool add);

  int32_t _iPreviewingCarIndex = 0;
  int32_t _iSelectCarIndex = 0;
  engine::Ref<engine::GameObject> _objCarCurrent;
  std::vector<CardRef> _listCarCard;
  std::vector<CardRef> _listCarCardSorted;
  engine::Tween _scrollTween;
  bool _listening = false;
};
