/*
 * Shows a booster gift and adds it to the stock. SetupItem fills the widgets and grants the amount
 * at once; claiming only plays the closing animation and then closes the screen in the registry.
 */
#include "game/ui/PopupGetItem.h"

#include <string>

#include "engine/core/Debug.h"
#include "game/GM.h"
#include "game/data/BoosterStock.h"
#include "game/ui/GM_UI.h"

namespace {

using ClickHandler = engine::Event<>::Handler;

}  // namespace

void PopupGetItem::Start() {
  if (engine::Button* claim = _btnClaim.Get()) {
    claim->onClick += ClickHandler::Of<&PopupGetItem::OnClickClaim>(this);
  }
}

void PopupGetItem::OnEnable() { Open(); }

void PopupGetItem::SetupItem(const BoosterStaticData& data) {
  if (engine::Image* icon = _imgIcon.Get()) icon->sprite = data.spriteAvatar;
  _itemType = data.eItemType;
  _iAmount = data.iBonusUseAmountWhenUnlock;
  if (engine::Text* amount = _tmpAmount.Get()) amount->text = std::to_string(_iAmount);
  if (engine::Text* description = _tmpDescription.Get()) description->text = data.sItemDescription;
  // NOS is displayed like the rest but adds nothing to the booster stock.
  if (_itemType == EItemType::NOS) return;
  // Each SetupItem call grants again, so call it once per gift.
  Data::AddBoosterAmount(_itemType, _iAmount, "_itemType");
}

void PopupGetItem::OnClickClaim() {
  Close([] {
    if (GM_UI* ui = GM::Instant()->ui.Get()) {
      ui->CloseUI<PopupGetItem>();
    } else {
      engine::Debug::LogError("PopupGetItem -> Claim -> no screen registry");
    }
  });
}
