/*
 * Listens for item use from Start until OnDestroy and turns the start and stop of the Fly item
 * into one animator flag, set on the wings that the hub refers to.
 */
#include "gameplay/vehicles/Car_WingsController.h"

#include "engine/core/Exceptions.h"
#include "engine/render/Animator.h"
#include "game/GM.h"
#include "game/GM_Action.h"
#include "gameplay/vehicles/CarReferent.h"

namespace {
using ItemHandler = engine::Event<EItemType, EItemAction>::Handler;
}  // namespace

void Car_WingsController::Awake() {
  // A hub assigned beforehand, as EditorCarSetup does, is kept.
  if (!carReferent) carReferent = GetComponent<CarReferent>();
}

void Car_WingsController::Start() {
  GM::Instant()->actions->OnPlayerUseItem +=
      ItemHandler::Of<&Car_WingsController::OnPlayerUseItem>(this);
  _subscribed = true;
}

void Car_WingsController::OnDestroy() {
  if (!_subscribed) return;
  if (GM_Action* actions = GM::ActionsIfAlive())
    actions->OnPlayerUseItem -= ItemHandler::Of<&Car_WingsController::OnPlayerUseItem>(this);
}

void Car_WingsController::OnPlayerUseItem(EItemType item, EItemAction action) {
  // Other items leave before the action is looked at, so they cannot reach the throw below.
  if (item != EItemType::Fly) return;
  switch (action) {
    case EItemAction::Start:
      OpenWings();
      return;
    case EItemAction::Stop:
      CloseWings();
      return;
  }
  throw engine::ArgumentOutOfRangeException("action");
}

void Car_WingsController::OpenWings() { SetWings(true); }
void Car_WingsController::CloseWings() { SetWings(false); }

void Car_WingsController::SetWings(bool open) {
  if (!carReferent) return;
  // Each wing is checked alone, since a car may be built with just one animated wing or none.
  if (carReferent->animWingLeft) carReferent->animWingLeft->SetBool(kWingsFlag, open);
  if (carReferent->animWingRight) carReferent->animWingRight->SetBool(kWingsFlag, open);
}
