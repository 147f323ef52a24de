/*
 * Runs the garage screen around two positions in the sorted card list: the car being previewed and
 * the last unlocked car previewed, which is the one stored on leaving. Start launches the routine
 * that builds, sorts and scrolls the cards, and until it finishes the sorted list is empty, which
 * the other methods take as their cue to do nothing. The arrows and each reopening go through
 * PreviewAt, which sets the index, scrolls the row and fires the card's click event, while
 * SwitchCarCard swaps the model, price, bars and buttons. Coins and rewarded ads are two separate
 * ways to reach UnlockItem.
 */
#include "game/ui/UI_Garage.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "game/ads/AdManager.h"
#include "game/ads/FirebaseKeys.h"
#include "game/ads/RemoteKeyValue.h"
#include "game/data/GM_ShopItem.h"
#include "game/data/UserLocalData.h"
#include "game/flow/GM_Flow.h"
#include "game/flow/GM_Garage.h"
#include "game/ui/GM_UI.h"
#include "game/ui/UI_GamePlay.h"
#include "gameplay/world/LevelGenerator.h"
#include "gameplay/world/WorldManager.h"
#include "sdk/FireBaseBridge.h"

namespace {

using Brix::AdUnitState;
using ClickHandler = engine::Event<>::Handler;
using MoneyHandler = engine::Event<int, int>::Handler;

Data::UserLocalData& Record() { return *Data::UserLocalData::Instance(); }

// Both overloads ignore null, so a piece left unassigned in the scene is skipped instead of
// stopping the rest of the screen from updating.
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
// Hides the whole game object that carries the piece, not just the component.
void SetShown(const engine::Component* piece, bool shown) {
  if (piece) piece->gameObject()->SetActive(shown);
}

void SetupBar(UIElement_StatBar* bar, int stat) {
  if (bar) bar->SetupStatBar(stat);
}

}  // namespace

// ---- state

const ShopItemStaticData* UI_Garage::currentStaticData() const {
  // The car is read through the card, so an index out of range, a destroyed card and a card
  // without data all come back as null.
  UIElement_CarCard* card = CardAt(_iPreviewingCarIndex);
  return card ? card->shopItemStaticData() : nullptr;
}

// Returns 0 when there is no car, so callers can't tell that case from an item whose id is 0.
int UI_Garage::_iPreviewShopItemID() const {
  const ShopItemStaticData* car = currentStaticData();
  return car ? car->iShopItemId : 0;
}

int UI_Garage::_iSelectShopItemID() const {
  UIElement_CarCard* card = CardAt(_iSelectCarIndex);
  const ShopItemStaticData* car = card ? card->shopItemStaticData() : nullptr;
  return car ? car->iShopItemId : 0;
}

// Indices count positions in the sorted list, not in _listCarCard. An index outside the list and a
// card that no longer exists both give null, so callers need only one test.
UIElement_CarCard* UI_Garage::CardAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_listCarCardSorted.size())) return nullptr;
  return _listCarCardSorted[static_cast<size_t>(index)].Get();
}

// The value is stored without a range check, since CardAt turns a bad one into null. The selection
// follows only for unlocked cars: previewing unlocked card 2 and then locked card 5 leaves the
// preview at 5 and the selection at 2.
void UI_Garage::set_iPreviewingCarIndex(int32_t value) {
  _iPreviewingCarIndex = value;
  engine::Debug::Log("UI_Garage -> iPreviewingCarIndex -> set : " + std::to_string(value));
  const ShopItemStaticData* car = currentStaticData();
  if (car && Record().GetShopItemUnlockedState(car->iShopItemId)) {
    engine::Debug::Log("UI_Garage -> _iSelectCarIndex -> set : " + std::to_string(value));
    _iSelectCarIndex = value;
  }
}

// ---- arithmetic

float UI_Garage::ScrollX(int index, float spacing) {
  // The first four cards need no scrolling, and each later one shifts the row left by one card and
  // one gap. With a spacing of 20, index 3 gives 0 and index 5 gives k = 2, so x = 2 * (-450 - 20)
  // = -940.
  const int k = index + 1 < kCardsInView ? 0 : index - (kCardsInView - 1);
  return static_cast<float>(k) * (-kCardStep - spacing);
}

// Works on a copy, so the caller's list keeps its build order. A card without data counts as
// quality 0.
std::vector<UI_Garage::CardRef> UI_Garage::SortedByQuality(const std::vector<CardRef>& cards,
                                                           bool ascending) {
  std::vector<CardRef> sorted = cards;
  const auto quality = [](const CardRef& card) {
    const UIElement_CarCard* live = card.Get();
    const ShopItemStaticData* car = live ? live->shopItemStaticData() : nullptr;
    return car ? static_cast<int>(car->shopItemQuality) : 0;
  };
  // The stable sort keeps cards of equal quality in catalogue order in both directions: qualities
  // 2a, 1, 2b become 1, 2a, 2b ascending and 2a, 2b, 1 descending.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const CardRef& a, const CardRef& b) {
    return ascending ? quality(a) < quality(b) : quality(a) > quality(b);
  });
  return sorted;
}

// ---- lifecycle

void UI_Garage::Start() {
  // _listening keeps the handler from being added twice and tells OnDestroy whether there is
  // anything to remove.
  if (GM_Action* actions = GM::ActionsIfAlive(); actions && !_listening) {
    _listening = true;
    actions->OnMoneyChangeTo += MoneyHandler::Of<&UI_Garage::OnMoneyChangeTo>(this);
  }
  WireButtons(true);
  StartRoutine(IEBuildCards());
}

void UI_Garage::OnDestroy() {
  // The scroll tween moves the card row, so it's stopped before the rest of the screen is taken
  // down.
  _scrollTween.Kill();
  WireButtons(false);
  if (!_listening) return;
  if (GM_Action* actions = GM::ActionsIfAlive()) {
    actions->OnMoneyChangeTo -= MoneyHandler::Of<&UI_Garage::OnMoneyChangeTo>(this);
  }
}

// One table serves both adding and removing, so a button listed here is unhooked with the same
// handler it was given. Unassigned buttons are skipped.
void UI_Garage::WireButtons(bool add) {
  struct Wire {
    engine::Button* button;
    ClickHandler handler;
  };
  const Wire wires[] = {
      {_btnBack.Get(), ClickHandler::Of<&UI_Garage::OnClickBack>(this)},
      {_btnSwitchCarLeft.Get(), ClickHandler::Of<&UI_Garage::OnClickSwitchCarLeft>(this)},
      {_btnSwitchCarRight.Get(), ClickHandler::Of<&UI_Garage::OnClickSwitchCarRight>(this)},
      {_btnBuy.Get(), ClickHandler::Of<&UI_Garage::OnClickBuy>(this)},
      {_btnAdsToBuy.Get(), ClickHandler::Of<&UI_Garage::OnClickAdsToBuy>(this)},
      {_btnAdsToMoney.Get(), ClickHandler::Of<&UI_Garage::OnClickAdsToMoney>(this)},
  };
  for (const Wire& wire : wires) {
    if (!wire.button) continue;
    if (add) {
      wire.button->onClick += wire.handler;
    } else {
      wire.button->onClick -= wire.handler;
    }
  }
}

// Fills _listCarCard in catalogue order first and sorts later. If the template, the row or the
// catalogue is missing, it logs and stops, and the screen stays without cards.
engine::Routine UI_Garage::IEBuildCards() {
  co_await engine::WaitForEndOfFrame{};
  UIElement_CarCard* prefab = _carCardPrefab.Get();
  GM* gm = GM::IfAlive();
  GM_ShopItem* shop = gm ? gm->shopItem.Get() : nullptr;
  if (!prefab || !shop || !_tfCarCardParent) {
    engine::Debug::LogError("UI_Garage -> IEBuildCards -> no card template, row or catalogue");
    co_return;
  }
  for (const ShopItemStaticData& car : shop->arrShopItemStaticData()) {
    UIElement_CarCard* card = engine::Instantiate(*prefab, _tfCarCardParent.Get());
    if (!card) continue;
    _listCarCard.emplace_back(card);
    card->Setup(car, this);
  }
  // The cards exist during this wait but the sorted list is still empty, so arrows, clicks and the
  // back button stay without effect until the sort below.
  co_await engine::WaitForEndOfFrame{};
  SoftItemByQualityLowToHigh();
  if (_listCarCardSorted.empty()) co_return;
  // Assigned directly, not through the setter, so this line by itself doesn't touch the selection.
  // The index must be set before the scroll and the click that use it.
  _iPreviewingCarIndex = GetPreviewCarIndex();
  ScrollTo(_iPreviewingCarIndex);
  if (UIElement_CarCard* card = CardAt(_iPreviewingCarIndex); card && card->btn()) {
    card->btn()->onClick.Invoke();
  }
}

// The camera is switched before the empty check, so it comes on even at the first opening, when no
// cards exist yet. Later openings start again from the record's current car, not from the one last
// browsed.
void UI_Garage::OnEnable() {
  SetGarageCamera(true);
  if (_listCarCardSorted.empty()) return;  // the building routine previews when it is done
  const int index = GetPreviewCarIndex();
  PreviewAt(index);
  if (GM_Action* actions = GM::ActionsIfAlive()) actions->OnGarageActiveChange(true);
}

void UI_Garage::OnDisable() {
  SetGarageCamera(false);
  if (GM_Action* actions = GM::ActionsIfAlive()) actions->OnGarageActiveChange(false);
}

void UI_Garage::SetGarageCamera(bool on) {
  // Looked up rather than asked of the singleton, which would make up a garage that has gone.
  GM_Garage* garage = engine::FindObjectOfType<GM_Garage>();
  if (engine::Camera* camera = garage ? garage->cameraGarage.Get() : nullptr) {
    camera->gameObject()->SetActive(on);
  }
}

// ---- cards

void UI_Garage::SoftItemByQualityLowToHigh() { SortInto(true); }
void UI_Garage::SoftItemByQualityHighToLow() { SortInto(false); }

// Moving each card to the end in list order leaves the siblings in exactly that order, so the row
// on screen matches the indices.
void UI_Garage::SortInto(bool ascending) {
  _listCarCardSorted = SortedByQuality(_listCarCard, ascending);
  for (const CardRef& card : _listCarCardSorted) {
    if (UIElement_CarCard* live = card.Get()) live->transform()->SetAsLastSibling();
  }
}

// Matches by item id because a car's position depends on the sort. With no current item, or no
// card for it, the first card is used.
int UI_Garage::GetPreviewCarIndex() const {
  const Data::ShopItemDataDynamic* current = Record().ShopItemDataDynamicCurrent();
  if (!current) return 0;
  for (size_t i = 0; i < _listCarCardSorted.size(); ++i) {
    const UIElement_CarCard* card = _listCarCardSorted[i].Get();
    const ShopItemStaticData* car = card ? card->shopItemStaticData() : nullptr;
    if (car && car->iShopItemId == current->iShopItemId) return static_cast<int>(i);
  }
  return 0;
}

void UI_Garage::ScrollTo(int index) {
  engine::Transform* row = _tfCarCardParent.Get();
  if (!row) return;
  const engine::HorizontalLayoutGroup* layout = _horCarCardParent.Get();
  const float x = ScrollX(index, layout ? layout->spacing : 0.0f);
  // The previous scroll is stopped first. Otherwise quick presses on an arrow would leave two
  // tweens pulling the same row to different places.
  _scrollTween.Kill();
  _scrollTween = engine::Tweens::LocalMove(row, {x, 0.0f, 0.0f}, kScrollSeconds);
}

// The index is stored before the click fires, so whatever answers the click already sees the new
// preview.
void UI_Garage::PreviewAt(int index) {
  set_iPreviewingCarIndex(index);
  ScrollTo(index);
  if (UIElement_CarCard* card = CardAt(index); card && card->btn()) card->btn()->onClick.Invoke();
}

// Turns the clicked card back into its position in the sorted list. A card outside that list is
// ignored, and the row isn't scrolled here.
void UI_Garage::OnCarCardClick(UIElement_CarCard* carCard) {
  const auto at = std::find_if(_listCarCardSorted.begin(), _listCarCardSorted.end(),
                               [carCard](const CardRef& card) { return card.Get() == carCard; });
  if (at == _listCarCardSorted.end()) return;
  set_iPreviewingCarIndex(static_cast<int32_t>(at - _listCarCardSorted.begin()));
  SwitchCarCard(carCard);
}

// Redraws everything that depends on the previewed car. A card without data returns before
// anything is destroyed, so the previous car stays on the stand.
void UI_Garage::SwitchCarCard(UIElement_CarCard* carCard) {
  const ShopItemStaticData* found = carCard ? carCard->shopItemStaticData() : nullptr;
  if (!found) return;
  const ShopItemStaticData& car = *found;

  if (engine::GameObject* previous = _objCarCurrent.Get()) engine::Destroy(previous);
  // Cleared at once so that, when no model is found below, nothing still refers to the destroyed
  // one.
  _objCarCurrent = nullptr;
  if (const engine::Template* model = engine::Templates::Find(car.objModelPrefab)) {
    _objCarCurrent = engine::Instantiate(*model, _tfCarParent.Get());
  } else {
    engine::Debug::LogWarning("UI_Garage -> SwitchCarCard -> no preview model \"" +
                              car.objModelPrefab + "\"");
  }

  const bool locked = !Record().GetShopItemUnlockedState(car.iShopItemId);
  const bool money = car.HasCostType(ECostType::Money);
  const bool ads = car.HasCostType(ECostType::Ads);
  SetShown(_objCost.Get(), locked);
  SetShown(_objMoneyIcon.Get(), money);
  SetShown(_objAdsIcon.Get(), ads);
  SetShown(_tmpCost.Get(), money || ads);
  SetShown(_tmpLocked.Get(), !money && !ads);
  // Ads take precedence for the price text when a car has both cost types. With neither, the price
  // gives way to the locked label.
  if (ads) {
    ShowAdsProgress(car);
  } else if (money) {
    if (engine::Text* cost = _tmpCost.Get()) {
      cost->text = std::to_string(car.iCost);
      cost->color = _colorTextMoney;
    }
  }

  SetupBar(_statBarAcceleration.Get(), car.iAcceleration);
  SetupBar(_statBarMaxSpeed.Get(), car.iMaxSpeed);
  SetupBar(_statBarHandleAbility.Get(), car.iHandeAbility);
  SetupBar(_statBarNOS.Get(), car.iNOSMaxSpeedBonus);

  if (engine::Button* buy = _btnBuy.Get()) {
    SetShown(buy, locked && money);
    // A locked coin car keeps its buy button visible even when it's too dear: with 500 coins and a
    // cost of 800 the button shows but can't be pressed.
    buy->interactable = Record().PlayerCurrentCoin() >= car.iCost;
  }
  SetShown(_btnAdsToBuy.Get(), locked && ads);
}

// Here iCost is read as a number of ads, not coins. A car with no row in the record counts as 0
// watched, so a cost of 5 shows "0/5".
void UI_Garage::ShowAdsProgress(const ShopItemStaticData& car) {
  engine::Text* cost = _tmpCost.Get();
  if (!cost) return;
  const Data::ShopItemDataDynamic* row = Record().GetShopItem(car.iShopItemId);
  cost->text = std::to_string(row ? row->iAdsProgress : 0) + "/" + std::to_string(car.iCost);
  cost->color = _colorTextAds;
}

// Charges nothing and checks nothing: OnClickBuy takes the coins and OnAdsToBuy tests the ad count
// before calling it.
void UI_Garage::UnlockItem() {
  const ShopItemStaticData* car = currentStaticData();
  if (!car) return;
  engine::Debug::Log("UI_Garage -> UnlockItem id : " + std::to_string(car->iShopItemId));
  Record().UnlockShopItem(car->iShopItemId);
  SetShown(_btnBuy.Get(), false);
  SetShown(_btnAdsToBuy.Get(), false);
  SetShown(_objCost.Get(), false);
  // The setter ran while the car was still locked and so skipped the selection; it's caught up
  // here, and leaving now takes the new car.
  _iSelectCarIndex = _iPreviewingCarIndex;
}

// ---- handlers

void UI_Garage::OnClickSwitchCarLeft() {
  const int count = static_cast<int>(_listCarCardSorted.size());
  if (count == 0) return;
  // Wraps around: with six cards, left from index 0 goes to 5.
  PreviewAt(_iPreviewingCarIndex <= 0 ? count - 1 : _iPreviewingCarIndex - 1);
}

void UI_Garage::OnClickSwitchCarRight() {
  const int count = static_cast<int>(_listCarCardSorted.size());
  if (count == 0) return;
  // Wraps the other way: with six cards, right from index 5 goes to 0.
  PreviewAt(_iPreviewingCarIndex >= count - 1 ? 0 : _iPreviewingCarIndex + 1);
}

void UI_Garage::OnClickBuy() {
  const ShopItemStaticData* car = currentStaticData();
  if (!car) return;
  const int balance = Record().PlayerCurrentCoin();
  // The balance is tested again here, whatever the button's state, so the subtraction below can't
  // go negative.
  if (balance < car->iCost) return;
  Brix::FireBaseBridge::Instant()->LogEventWithParameterAsync(
      kBuyEvent, std::vector<Brix::FireBaseBridge::Parameter>{
                     Brix::FireBaseBridge::Parameter(kBuyCarParameter, _iPreviewingCarIndex)});
  Record().set_PlayerCurrentCoin(balance - car->iCost);
  UnlockItem();
}

void UI_Garage::ShowRewardedAd(AdStateHandler handler, const char* placement) {
  // The ad may end after this screen is gone, so the callback holds a reference it can test rather
  // than a bare this, and drops the result if the screen no longer exists.
  const engine::Ref<UI_Garage> self(this);
  AdManager::Instant()->ShowRewardVideo(
      [self, handler](int, AdUnitState adState) {
        if (UI_Garage* garage = self.Get()) (garage->*handler)(adState);
      },
      true, 0, placement);
}

void UI_Garage::OnClickAdsToBuy() {
  if (currentStaticData()) ShowRewardedAd(&UI_Garage::OnAdsToBuy, kAdsToBuyPlacement);
}

void UI_Garage::OnAdsToBuy(AdUnitState adState) {
  const ShopItemStaticData* car = currentStaticData();
  // Only a fully watched ad counts; any other state leaves the progress as it was.
  if (adState != AdUnitState::Watched || !car) return;
  Record().IncreateAdsProgressShopItem(car->iShopItemId, 1);
  // Read after the increment, so the comparison includes the ad just watched. With a cost of 3, a
  // count of 3 unlocks the car and a count of 2 shows "2/3".
  const Data::ShopItemDataDynamic* row = Record().GetShopItem(car->iShopItemId);
  if (row && row->iAdsProgress >= car->iCost) {
    UnlockItem();
  } else {
    ShowAdsProgress(*car);
  }
}

void UI_Garage::OnClickAdsToMoney() {
  ShowRewardedAd(&UI_Garage::OnAdsToMoney, kAdsToMoneyPlacement);
}

void UI_Garage::OnAdsToMoney(AdUnitState adState) {
  if (adState != AdUnitState::Watched) return;
  Record().set_PlayerCurrentCoin(Record().PlayerCurrentCoin() + kAdsMoneyReward);
}

// Only ever switches the button on; SwitchCarCard works out both states afresh at the next
// preview.
void UI_Garage::OnMoneyChangeTo(int /*from*/, int to) {
  const ShopItemStaticData* car = currentStaticData();
  engine::Button* buy = _btnBuy.Get();
  if (car && buy && car->iCost <= to) buy->interactable = true;
}

void UI_Garage::OnClickBack() {
  // Before the cards are built there is no car to take: leaving waits for them.
  if (_listCarCardSorted.empty()) return;
  GM* gm = GM::IfAlive();
  if (FirebaseKeys::inter_garage_close().BooleanValue()) {
    if (GM_Flow* flow = gm ? gm->flow.Get() : nullptr) flow->TryShowInter(false);
  }
  // Stores the last unlocked car previewed, not necessarily the one on the stand, and does so
  // before a world is generated or the game screen opens.
  Record().SetCurrentShopItem(_iSelectShopItemID());
  Gameplay::Level::LevelGenerator* generator = gm ? gm->levelGenerator.Get() : nullptr;
  const auto world = generator ? generator->worldManagerCurrent() : nullptr;
  // Only a completed world is replaced. In any other state the player goes back to the world
  // already loaded.
  const Data::WorldDataDynamic* current = Record().WorldDynamicDataCurrent();
  if (world && current &&
      world->eWorldStateCurrent == Gameplay::Elements::Gate::EWorldState::Completed) {
    generator->GenerateWorld(current->iWorldId, true);
  }
  if (GM_UI* ui = gm ? gm->ui.Get() : nullptr) {
    ui->CloseUI<UI_Garage>();
    ui->OpenUI<UI_GamePlay>();
  }
}
