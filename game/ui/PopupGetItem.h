#pragma once
// The unlock popup of a booster: its icon, starting stock and description. The stock is granted
// as soon as the popup is filled; Claim only closes it.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/BoosterStaticData.h"
#include "game/data/GameEnums.h"
#include "game/ui/BaseGUI_ScaleAnim.h"

class PopupGetItem : public BaseGUI_ScaleAnim {
 public:
  // ---- authored

  engine::Ref<engine::Button> _btnClaim;
  engine::Ref<engine::Image> _imgIcon;
  engine::Ref<engine::Text> _tmpAmount;
  engine::Ref<engine::Text> _tmpDescription;

  // ---- state

  EItemType _itemType = EItemType::Skip;
  int32_t _iAmount = 0;

  // Fills the popup from the row and adds the row's bonus to the stock (NOS adds nothing).
  void SetupItem(const BoosterStaticData& data);
  void OnClickClaim();

  void Start() override;
  void OnEnable() override;
};
