#pragma once
// The free-car progress popup of the sample game canvas (UI_Popup_UpdateItemProgress).

#include "engine/core/GameObject.h"

namespace content {

// The popup's authored countdown and fill times.
inline constexpr int kFreeCarDelaySeconds = 5;
inline constexpr float kFreeCarFillSeconds = 1.0f;

// Builds the popup "UI_Popup_UpdateItemProgress" under the canvas, hidden: a dimmed backdrop and
// the panel "TableOfContent" with, from the top, the countdown text "TxtTimeRemain", the car's
// avatar ("ImgShopItemBGFill", the countdown ring, behind "ImgShopItemAvatarBlack" and
// "ImgShopItemAvatarFill"), and the buttons "BtnUnlockByAds", "BtnClaim" (its ad mark
// "ImgClaimAdsIcon") and "BtnNoThank".
engine::GameObject* BuildUpdateItemProgressPopup(engine::GameObject& canvas);

}  // namespace content
